/*
 * Checks, through a fake that records drawn steps instead of painting, that the bar keeps its
 * position between 0 and its maximum and redraws only when the scaled step changes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ProgressBarControl.h"

namespace lotmend::form {
namespace {

class FakeBar final : public ProgressBarControl {
public:
    std::vector<int> drawn;
    void EnablePainting(bool) override {}

protected:
    void DrawStep(int step) override { drawn.push_back(step); }
};

TEST(ProgressBarControl, KeepsThePositionInsideTheRangeAndDrawsItsShare) {
    struct Step {
        std::int64_t max;       // -2: leave the maximum as it is
        std::int64_t position;  // -2: leave the position as it is
        std::int64_t expectedPosition;
        int drawn;  // of kDrawnSteps
    };
    // The rows run in order on one bar, so 9 becomes 6 because the maximum is still 6. The share
    // is rounded down: 16'999'999 of 17'000'000 gives 9999, not 10000.
    const Step steps[] = {
        {-2, 0, 0, 0},     {6, 3, 3, 5000},
        {-2, 9, 6, 10000}, {-2, -4, 0, 0},
        {-2, 6, 6, 10000}, {3, -2, 3, 10000},  // a lower maximum pulls the position down
        {0, 5, 0, 0},      {17'000'000, 16'999'999, 16'999'999, 9999},
    };
    FakeBar bar;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "max " << step.max << " position " << step.position);
        if (step.max != -2) bar.SetMax(step.max);
        if (step.position != -2) bar.SetPosition(step.position);
        EXPECT_EQ(bar.Position(), step.expectedPosition);
        // No drawing yet counts as 0, so the first row passes whether or not the bar draws its
        // start.
        const int drawn = bar.drawn.empty() ? 0 : bar.drawn.back();
        EXPECT_EQ(drawn, step.drawn);
    }
}

TEST(ProgressBarControl, LongRunDrawsOnlyWhenTheDrawingChanges) {
    FakeBar bar;
    const std::int64_t lines = 2'000'000;
    bar.SetMax(lines - 1);
    // The last turn asks for 2'000'000, one past the maximum, and must stay clamped.
    for (std::int64_t i = 0; i < lines; ++i) bar.SetPosition(bar.Position() + 1);

    ASSERT_FALSE(bar.drawn.empty());
    EXPECT_EQ(bar.drawn.back(), ProgressBarControl::kDrawnSteps);
    EXPECT_LE(bar.drawn.size(), std::size_t{ProgressBarControl::kDrawnSteps});
    for (std::size_t i = 1; i < bar.drawn.size(); ++i) EXPECT_NE(bar.drawn[i], bar.drawn[i - 1]);
}

}  // namespace
}  // namespace lotmend::form
