#include "ProgressBar.h"

#include <commctrl.h>

void TProgressBar::Attach(HWND bar) {
    bar_ = bar;
    ::SendMessageW(bar_, PBM_SETRANGE32, 0, kDrawnSteps);
    ::SendMessageW(bar_, PBM_SETPOS, 0, 0);
}

void TProgressBar::EnablePainting(bool enabled) {
    ::SendMessageW(bar_, WM_SETREDRAW, enabled, 0);
    if (enabled) ::InvalidateRect(bar_, nullptr, TRUE);
}

void TProgressBar::DrawStep(int step) { ::SendMessageW(bar_, PBM_SETPOS, step, 0); }
