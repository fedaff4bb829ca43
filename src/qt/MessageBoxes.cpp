#include "MessageBoxes.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace {

int ShowBox(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons,
            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) {
    QMessageBox box(icon, QGuiApplication::applicationDisplayName(), text, buttons);
    box.setTextFormat(Qt::PlainText);  // a path or parcel name is never markup
    if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
    return box.exec();
}

}  // namespace

void ShowMessage(const QString& text) { ShowBox(QMessageBox::NoIcon, text, QMessageBox::Ok); }

void ShowErrorBox(const QString& text) { ShowBox(QMessageBox::Critical, text, QMessageBox::Ok); }

bool AskYesNo(QMessageBox::Icon icon, const QString& text) {
    // No by default: Enter pressed by mistake keeps every file.
    return ShowBox(icon, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}
