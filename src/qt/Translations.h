#pragma once

#include <QLocale>

class QCoreApplication;
class QTranslator;

// Gives Qt's own texts (the file dialogs, the question before a file is replaced) in the
// language of `locale` where Qt has them, so that a Japanese desktop shows no English.
// Returns the installed translation, owned by the application, or null when Qt has none.
QTranslator* InstallQtTranslations(QCoreApplication& application, const QLocale& locale);
