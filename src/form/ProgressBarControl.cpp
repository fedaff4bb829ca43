/*
 * Turns each change of range or position into a step and redraws only when that differs.
 */
#include "ProgressBarControl.h"

namespace lotmend::form {

void ProgressBarControl::SetPosition(std::int64_t position) {
    range_.SetPosition(position);
    Draw();
}

void ProgressBarControl::SetMax(std::int64_t max) {
    range_.SetMax(max);
    Draw();
}

void ProgressBarControl::Draw() {
    const int drawn = range_.Drawn(kDrawnSteps);
    // Step 0 draws nothing at first, as drawn_ starts there.
    if (drawn == drawn_) return;
    drawn_ = drawn;
    DrawStep(drawn);
}

}  // namespace lotmend::form
