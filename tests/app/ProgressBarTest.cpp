/*
 * Drives TProgressBar without a window and compares its logical position with what the widget
 * draws. The logical range follows the line count and may run to millions, while the widget has
 * its own, coarser range, so the tests compare shares and count widget updates.
 */
#include <gtest/gtest.h>

#include "Errors.h"
#include "ProgressBar.h"

namespace lotmend::test {
namespace {

TEST(ProgressBar, KeepsThePositionInsideTheRangeAndDrawsItsShare) {
    struct Step {
        std::int64_t max;  // -2: leave the maximum as it is
        std::int64_t position;
        std::int64_t expectedPosition;
        double drawnShare;  // of the widget's full length
    };
    // The rows share one bar, so each starts where the last left it: {3, -2, 3} cuts the maximum
    // from 6 to 3 while the position is 6, which must become 3.
    const Step steps[] = {
        {-2, 0, 0, 0.0}, {6, 3, 3, 0.5},
        {-2, 9, 6, 1.0}, {-2, -4, 0, 0.0},
        {-2, 6, 6, 1.0}, {3, -2, 3, 1.0},  // a lower maximum pulls the position down
        {0, 5, 0, 0.0},  {17'000'000, 16'999'999, 16'999'999, 0.99994},
    };
    TProgressBar bar(nullptr);
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "max " << step.max << " position " << step.position);
        if (step.max != -2) bar.SetMax(step.max);
        // Here too -2 means leave alone; -4 is a real request and ends at 0.
        if (step.position != -2) bar.SetPosition(step.position);
        EXPECT_EQ(bar.Position(), step.expectedPosition);
        EXPECT_NEAR(double(bar.value()) / bar.maximum(), step.drawnShare, 1e-4);
    }
}

TEST(ProgressBar, RefusesAMaximumBelowZero) {
    TProgressBar bar(nullptr);
    bar.SetMax(10);
    bar.SetPosition(4);
    try {
        bar.SetMax(-1);
        FAIL() << "no error";
    } catch (const EPropertyRangeError& error) {
        EXPECT_STREQ(error.what(), "プロパティ TProgressBar の範囲を超えています");
    }
    EXPECT_EQ(bar.Max(), 10);
    EXPECT_EQ(bar.Position(), 4);
}

TEST(ProgressBar, LongRunTouchesTheWidgetOnlyWhenTheDrawingChanges) {
    TProgressBar bar(nullptr);
    int widgetUpdates = 0;
    QObject::connect(&bar, &QProgressBar::valueChanged, [&] { ++widgetUpdates; });
    const std::int64_t lines = 2'000'000;
    bar.SetMax(lines - 1);
    // The last step asks for 2,000,000, one above the maximum of 1,999,999, and must be held
    // there.
    for (std::int64_t i = 0; i < lines; ++i) bar.SetPosition(bar.Position() + 1);

    EXPECT_EQ(bar.value(), bar.maximum());
    EXPECT_GT(widgetUpdates, 0);
    EXPECT_LE(widgetUpdates, bar.maximum());  // one per drawn step at most, not per line
}

}  // namespace
}  // namespace lotmend::test
