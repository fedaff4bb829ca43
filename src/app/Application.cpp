#include "Application.h"

#include "Errors.h"
#include "MessageBoxes.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationDisplayName(QString::fromUtf8(kTitle));
    setDesktopFileName(QStringLiteral("lotmend"));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    QString errorText;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        errorText = QString::fromStdString(lotmend::ErrorBoxText(error));
    }
    // Shown after the exception is gone, so the box's own event loop starts clean.
    ShowErrorBox(errorText);
    return true;
}
