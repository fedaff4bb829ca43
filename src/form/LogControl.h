#pragma once

#include <string_view>

#include "LogBatch.h"

namespace lotmend::form {

// The window's log box: lines added during a run are kept back and put into the window's
// own control in large pieces, which keeps a log of millions of lines quick. FlushLines
// hands on whatever is pending, and so does AddLine when megabytes are; FinishLines does so
// at a run's end, when the whole log must be on screen.
class LogControl {
public:
    virtual ~LogControl() = default;

    void ClearLines();
    void AddLine(std::string_view utf8Text);
    void FlushLines();
    void FinishLines();

protected:
    // `breaks`: how the control's text separates lines, set so that a piece needs no
    // second pass before the control takes it.
    explicit LogControl(presentation::LogBatch::Breaks breaks);

    virtual void ClearText() = 0;
    // Appends UTF-8 lines, separated by the breaks given, on a line of their own.
    virtual void AppendText(std::string_view lines) = 0;
    // Every line of the run has been appended. A control that showed only the newest lines
    // while the run went on shows the rest now.
    virtual void TextFinished() {}

private:
    presentation::LogBatch pending_;
};

}  // namespace lotmend::form
