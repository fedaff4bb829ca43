/*
 * Tells whether a regular input was altered or replaced, by comparing file stamps.
 */
#include "InputFile.h"

#include "Errors.h"

namespace lotmend {

bool InputFile::Changed() const { return regular_ && StampOfFileAt(path_) != opened_; }

std::function<void()> InputFile::ChangeCheck() const {
    if (!regular_) return {};
    // Captures copies, not this, so the check may outlive the InputFile.
    return [path = path_, opened = opened_] {
        if (StampOfFileAt(path) != opened) throw EInputChanged(path);
    };
}

}  // namespace lotmend
