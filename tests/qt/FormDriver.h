#pragma once

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTest>
#include <ostream>

namespace lotmend::test {

// Clicks a button as the user does and lets the window handle the click (the buttons hand
// their clicks on through the event loop).
inline void ClickAndSettle(QAbstractButton& button) {
    QTest::mouseClick(&button, Qt::LeftButton);
    QCoreApplication::processEvents();
}

}  // namespace lotmend::test

// Failed comparisons of texts show the texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }
