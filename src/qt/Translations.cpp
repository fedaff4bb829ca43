/*
 * Loads Qt's qtbase translation for the locale and installs it; if either step fails, the
 * translator is deleted at once rather than left with the application.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QTranslator* InstallQtTranslations(QCoreApplication& application, const QLocale& locale) {
    auto* translator = new QTranslator(&application);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !application.installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}
