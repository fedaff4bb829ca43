#pragma once

#include <exception>
#include <string>

namespace lotmend::presentation {

// The text an error box shows for a message: a "." is appended unless the message is
// empty or already ends in "." or a character that sorts before it.
std::string WithClosingPeriod(const std::string& message);

// The text shown to the user for an error that ended an operation (UTF-8), wherever it is
// shown: an error box, a window's log, a command line's error line, a run's page.
std::string ErrorText(const std::exception& error);
// The same for an error kept to be shown later (a file's outcome). One that is not a
// std::exception is thrown again.
std::string ErrorText(const std::exception_ptr& error);

}  // namespace lotmend::presentation
