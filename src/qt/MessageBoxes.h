#pragma once

#include <QMessageBox>
#include <QString>

// Modal boxes captioned with the application's title (its display name), one OK button,
// centred on the screen. They return when the user has closed them.

// A plain message, without an icon.
void ShowMessage(const QString& text);

// An error, with the critical icon.
void ShowErrorBox(const QString& text);

// A question with Yes and No, No the default button. True when the user answered Yes.
bool AskYesNo(QMessageBox::Icon icon, const QString& text);
