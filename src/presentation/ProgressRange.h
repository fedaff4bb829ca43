#pragma once

#include <cstdint>

namespace lotmend::presentation {

// A progress bar's range 0 .. Max and a position always kept inside it.
class ProgressRange {
public:
    std::int64_t Position() const { return position_; }
    std::int64_t Max() const { return max_; }

    void SetPosition(std::int64_t position);
    // The lower end stays 0, and `max` is never below it.
    void SetMax(std::int64_t max);

    // The position as a share of `steps` (0 .. steps), for a control that draws whole steps.
    int Drawn(int steps) const;

private:
    std::int64_t position_ = 0;
    std::int64_t max_ = 100;
};

}  // namespace lotmend::presentation
