#pragma once

#include <windows.h>

#include <string_view>

#include "LogControl.h"

// The log box: a multi-line edit control that takes the run's lines in large pieces. It keeps
// the newest 50,000 to 100,000 lines of a longer log.
class TMemo : public lotmend::form::LogControl {
public:
    TMemo();

    // Takes the edit control once it exists; raises its text limit so that a log of
    // millions of lines fits.
    void Attach(HWND edit);
    HWND Handle() const { return edit_; }

protected:
    void ClearText() override;
    void AppendText(std::string_view lines) override;

private:
    void DropOldestLinesBeyond(int most);

    HWND edit_ = nullptr;
};
