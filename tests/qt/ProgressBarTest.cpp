#include <gtest/gtest.h>

#include "ProgressBar.h"

namespace lotmend::test {
namespace {

// The widget draws the share of the range that the position has reached.
TEST(ProgressBar, WidgetDrawsThePositionsShare) {
    struct Step {
        std::int64_t max;
        std::int64_t position;
        double drawnShare;  // of the widget's full length
    };
    const Step steps[] = {
        {6, 3, 0.5}, {6, 9, 1.0}, {6, -4, 0.0}, {0, 5, 0.0}, {17'000'000, 16'999'999, 0.99994},
    };
    TProgressBar bar(nullptr);
    EXPECT_EQ(bar.value(), 0);
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "max " << step.max << " position " << step.position);
        bar.SetMax(step.max);
        bar.SetPosition(step.position);
        EXPECT_NEAR(double(bar.value()) / bar.maximum(), step.drawnShare, 1e-4);
    }
}

}  // namespace
}  // namespace lotmend::test
