#pragma once

#include <algorithm>
#include <cstdint>

#include "Errors.h"

namespace lotmend {

// A progress bar's range 0 .. Max and a position always kept inside it.
class ProgressRange {
public:
    std::int64_t Position() const { return position_; }
    std::int64_t Max() const { return max_; }

    void SetPosition(std::int64_t position) {
        position_ = std::clamp<std::int64_t>(position, 0, max_);
    }
    // The lower end stays 0, so a maximum below it is refused.
    void SetMax(std::int64_t max) {
        if (max < 0) throw EPropertyRangeError("TProgressBar");
        max_ = max;
        SetPosition(position_);
    }

private:
    std::int64_t position_ = 0;
    std::int64_t max_ = 100;
};

}  // namespace lotmend
