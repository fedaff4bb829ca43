#include "ProgressBar.h"

#include <commctrl.h>

void TProgressBar::Attach(HWND bar) {
    bar_ = bar;
    ::SendMessageW(bar_, PBM_SETRANGE32, 0, kDrawnSteps);
    ::SendMessageW(bar_, PBM_SETPOS, 0, 0);
}

// While painting is off the control is not told at all: under Wine each new position cost
// about 0.2 ms, more than the lines it stands for.
void TProgressBar::EnablePainting(bool enabled) {
    painting_ = enabled;
    if (painting_) Show(DrawnStep());
}

void TProgressBar::DrawStep(int step) {
    if (painting_) Show(step);
}

void TProgressBar::Show(int step) {
    if (step == shown_) return;
    shown_ = step;
    ::SendMessageW(bar_, PBM_SETPOS, step, 0);
}
