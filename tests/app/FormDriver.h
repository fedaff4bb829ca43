#pragma once

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTest>

namespace lotmend::test {

// Clicks a button as the user does and lets the window handle the click (the buttons hand
// their clicks on through the event loop).
inline void ClickAndSettle(QAbstractButton& button) {
    QTest::mouseClick(&button, Qt::LeftButton);
    QCoreApplication::processEvents();
}

}  // namespace lotmend::test
