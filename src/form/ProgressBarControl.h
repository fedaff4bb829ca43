#pragma once

#include <cstdint>

#include "ProgressRange.h"

namespace lotmend::form {

// The window's progress bar: range 0 .. Max with the position kept inside it (64-bit, for
// files of any number of lines), drawn by the window's own control in kDrawnSteps steps.
// A run sets the position for every batch of lines, so the control is told only when what
// it draws changes.
class ProgressBarControl {
public:
    // Finer than any bar is wide in pixels.
    static constexpr int kDrawnSteps = 10000;

    virtual ~ProgressBarControl() = default;

    std::int64_t Position() const { return range_.Position(); }
    std::int64_t Max() const { return range_.Max(); }
    void SetPosition(std::int64_t position);
    void SetMax(std::int64_t max);

    // Whether the control paints itself when its drawing changes. During a run it is painted
    // with the window instead (see WindowRun).
    virtual void EnablePainting(bool enabled) = 0;

protected:
    // The control's drawing: `step` of kDrawnSteps.
    virtual void DrawStep(int step) = 0;
    // The step last given to DrawStep (0 before any).
    int DrawnStep() const { return drawn_; }

private:
    void Draw();

    presentation::ProgressRange range_;
    int drawn_ = 0;
};

}  // namespace lotmend::form
