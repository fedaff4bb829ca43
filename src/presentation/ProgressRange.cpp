/*
 * Clamps a progress position to its range and scales it to whole steps.
 */
#include "ProgressRange.h"

#include <algorithm>
#include <cassert>

namespace lotmend::presentation {

void ProgressRange::SetPosition(std::int64_t position) {
    position_ = std::clamp<std::int64_t>(position, 0, max_);
}

void ProgressRange::SetMax(std::int64_t max) {
    assert(max >= 0);
    max_ = max;
    SetPosition(position_);
}

int ProgressRange::Drawn(int steps) const {
    // Multiplied first: 30 of 100 in 20 steps gives 6, not 0.
    return max_ == 0 ? 0 : static_cast<int>(position_ * steps / max_);
}

}  // namespace lotmend::presentation
