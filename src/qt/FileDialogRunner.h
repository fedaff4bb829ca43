#pragma once

#include <QString>
#include <functional>
#include <optional>

class QFileDialog;

// Runs a configured file dialog and gives the path the user chose (several files as the
// input box shows them, see FileList.h), or nothing when the dialog was cancelled. The window takes
// one so that tests can answer for the user.
using FileDialogRunner = std::function<std::optional<QString>(QFileDialog& dialog)>;

// Shows the dialog modally.
std::optional<QString> ExecFileDialog(QFileDialog& dialog);
