#include "Application.h"

#include <QFile>

#include "ErrorText.h"
#include "FormDescription.h"
#include "FormFont.h"
#include "MessageBoxes.h"
#include "Translations.h"
#include "Utf8.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationDisplayName(FromUtf8(lotmend::form::kTitle));
    setDesktopFileName(QStringLiteral("lotmend"));
    InstallQtTranslations(*this, QLocale::system());
    // The message boxes and dialogs in the form's proportional Japanese family, at the
    // desktop's size, rather than whatever family the desktop's default falls back to.
    QFont boxes = font();
    boxes.setFamilies({FormFontFamily()});
    setFont(boxes);
}

std::vector<std::filesystem::path> TApplication::Arguments() const {
    std::vector<std::filesystem::path> paths;
    // Back to the bytes the system gave, which is what a file's name is.
    for (const QString& argument : arguments())
        paths.emplace_back(QFile::encodeName(argument).toStdString());
    return paths;
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    QString errorText;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        errorText = QString::fromStdString(lotmend::presentation::ErrorText(error));
    }
    // Shown after the exception is gone, so the box's own event loop starts clean.
    ShowErrorBox(errorText);
    return true;
}
