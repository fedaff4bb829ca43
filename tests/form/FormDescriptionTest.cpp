#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <vector>

#include "FormDescription.h"

namespace lotmend::form {
namespace {

// The windows build their tab order and look controls up by these rows.
TEST(FormDescription, NamesAreUniqueAndTabOrderRunsWithoutGaps) {
    std::set<std::string_view> names;
    std::vector<int> orders;
    for (const ControlSpec& control : kControls) {
        EXPECT_TRUE(names.insert(control.name).second) << control.name;
        EXPECT_EQ(&Control(control.name), &control);
        if (control.tabOrder >= 0) orders.push_back(control.tabOrder);
        if (control.tabStop) {
            EXPECT_GE(control.tabOrder, 0) << control.name;
        }
        // Every control lies inside the client area.
        EXPECT_LE(control.rect.left + control.rect.width, kClientWidth) << control.name;
        EXPECT_LE(control.rect.top + control.rect.height, kClientHeight) << control.name;
    }
    std::sort(orders.begin(), orders.end());
    for (std::size_t i = 0; i < orders.size(); ++i) EXPECT_EQ(orders[i], static_cast<int>(i));
    EXPECT_THROW(Control("Button5"), std::out_of_range);

    std::vector<std::string_view> stops;
    for (const ControlSpec* control : TabStops()) stops.push_back(control->name);
    EXPECT_EQ(stops, (std::vector<std::string_view>{"Edit1", "Button1", "Edit2", "Button2",
                                                    "Button3", "Button4"}));
    EXPECT_EQ(InTabOrder().size(), 8u);  // the bar and the log too, but no tab stops
}

// The page's button stands in the free space beside the log, under the Run button, and
// touches no other control.
TEST(FormDescription, ThePagesButtonStandsBesideTheLogUnderRun) {
    const Rect page = Control("Button4").rect;
    const Rect memo = Control("Memo1").rect;
    const Rect run = Control("Button3").rect;
    EXPECT_EQ(page.left, run.left);
    EXPECT_EQ(page.width, run.width);
    EXPECT_GE(page.left, memo.left + memo.width);
    EXPECT_GT(page.top, run.top + run.height);
    EXPECT_LE(page.top + page.height, memo.top + memo.height);
    for (const ControlSpec& control : kControls) {
        if (control.name == "Button4") continue;
        const Rect& other = control.rect;
        const bool apart =
            other.left >= page.left + page.width || page.left >= other.left + other.width ||
            other.top >= page.top + page.height || page.top >= other.top + other.height;
        EXPECT_TRUE(apart) << control.name;
    }
}

}  // namespace
}  // namespace lotmend::form
