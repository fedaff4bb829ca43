#include "FormDescription.h"

#include <stdexcept>
#include <string>

namespace lotmend::form {

const ControlSpec& Control(std::string_view name) {
    for (const ControlSpec& control : kControls)
        if (control.name == name) return control;
    throw std::out_of_range("no control " + std::string(name));
}

}  // namespace lotmend::form
