#pragma once

#include <windows.h>

#include "ProgressBarControl.h"

// The progress bar: the shared range and drawing rules on a common-controls progress bar.
class TProgressBar : public lotmend::form::ProgressBarControl {
public:
    // Takes the control once it exists and gives it the drawing's range.
    void Attach(HWND bar);
    HWND Handle() const { return bar_; }

    void EnablePainting(bool enabled) override;

protected:
    void DrawStep(int step) override;

private:
    void Show(int step);

    HWND bar_ = nullptr;
    bool painting_ = true;
    int shown_ = 0;  // what the control was last given
};
