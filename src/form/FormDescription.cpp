/*
 * Finds and orders rows of the control table. The lists hold pointers into that table, which lasts
 * as long as the program, so callers free nothing.
 */
#include "FormDescription.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace lotmend::form {

const ControlSpec& Control(std::string_view name) {
    for (const ControlSpec& control : kControls)
        if (control.name == name) return control;
    throw std::out_of_range("no control " + std::string(name));
}

std::vector<const ControlSpec*> InTabOrder() {
    std::vector<const ControlSpec*> controls;
    for (const ControlSpec& control : kControls)
        if (control.tabOrder >= 0) controls.push_back(&control);
    // std::sort may swap equal elements; the order is fixed because the tab numbers differ.
    std::sort(controls.begin(), controls.end(),
              [](const ControlSpec* a, const ControlSpec* b) { return a->tabOrder < b->tabOrder; });
    return controls;
}

std::vector<const ControlSpec*> TabStops() {
    std::vector<const ControlSpec*> stops = InTabOrder();
    // Removal keeps the sorted order: 4 and 6 go, leaving 0, 1, 2, 3, 5.
    stops.erase(std::remove_if(stops.begin(), stops.end(),
                               [](const ControlSpec* control) { return !control->tabStop; }),
                stops.end());
    return stops;
}

}  // namespace lotmend::form
