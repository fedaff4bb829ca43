#pragma once

#include <exception>
#include <string>

namespace lotmend::presentation {

// The text an error box shows for a message: a "." is appended unless the message is
// empty or already ends in "." or a character that sorts before it.
std::string WithClosingPeriod(const std::string& message);

// The text shown to the user for an error that ended an operation (UTF-8).
std::string ErrorBoxText(const std::exception& error);

}  // namespace lotmend::presentation
