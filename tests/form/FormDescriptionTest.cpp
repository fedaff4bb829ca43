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
    EXPECT_THROW(Control("Button4"), std::out_of_range);

    std::vector<std::string_view> stops;
    for (const ControlSpec* control : TabStops()) stops.push_back(control->name);
    EXPECT_EQ(stops,
              (std::vector<std::string_view>{"Edit1", "Button1", "Edit2", "Button2", "Button3"}));
    EXPECT_EQ(InTabOrder().size(), 7u);  // the bar and the log too, but no tab stops
}

}  // namespace
}  // namespace lotmend::form
