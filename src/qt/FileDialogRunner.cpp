/*
 * Runs the dialog modally and joins the accepted selection into one text; cancelling or an empty
 * selection gives nullopt.
 */
#include "FileDialogRunner.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <filesystem>
#include <vector>

#include "FileList.h"

std::optional<QString> ExecFileDialog(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    std::vector<std::filesystem::path> files;
    // WriteFileList works on file-name bytes, so encodeName goes in and decodeName comes back.
    for (const QString& file : dialog.selectedFiles())
        files.emplace_back(QFile::encodeName(QDir::toNativeSeparators(file)).toStdString());
    return QFile::decodeName(QByteArray::fromStdString(lotmend::form::WriteFileList(files)));
}
