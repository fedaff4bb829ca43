#pragma once

#include <QString>

// Modal boxes captioned with the application's title (its display name), one OK button,
// centred on the screen. They return when the user has closed them.

// A plain message, without an icon.
void ShowMessage(const QString& text);

// An error, with the critical icon.
void ShowErrorBox(const QString& text);
