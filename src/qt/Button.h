#pragma once

#include <QPushButton>

// A push button that Enter (and the keypad's Enter) presses when it has the focus, as on
// the desktops our users come from; Space presses it too.
class TButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
