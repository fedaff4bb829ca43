/*
 * Builds the exceptions and lines that tell the user what went wrong with a file. Paths pass
 * through FullPathText, mostly by way of FileText, then a function in messages words the text, and
 * the exception stores it finished. Output errors also carry a code: positive constants for the
 * named cases, negated system error numbers for the rest.
 */
#include "Errors.h"

#include <cerrno>

#include "FileErrorTexts.h"

namespace lotmend {

EListError::EListError(std::int64_t index) : Exception(messages::ListIndexErrorText(index)) {}

// The folder alone is made absolute: Windows would read a last name such as "nul.sim" as a
// device there, and cut a trailing dot, and the message must name the file as given.
std::string FullPathText(const std::filesystem::path& path) {
    // Without this, an empty path would come out as the current folder.
    if (path.empty()) return {};
    // A bare name has no parent, so "." stands in for it: in /work, "a.sim" becomes
    // "/work/./a.sim", which lexically_normal shortens to "/work/a.sim".
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(folder, error) / path.filename();
    // If the folder cannot be made absolute, the path is shown as given rather than failing while
    // an error is being reported.
    return (error ? path : full.lexically_normal()).u8string();
}

std::string FileText(const std::filesystem::path& path) {
    return messages::FileText(FullPathText(path));
}

EFOpenError::EFOpenError(const std::filesystem::path& path, const std::string& systemText)
    : Exception(messages::CannotOpenText(FullPathText(path), systemText)) {}

// Uses the text-only constructor, as the public one would word the message with CannotOpenText.
EFOpenError EFOpenError::HeldOpen(const std::filesystem::path& path, bool locked) {
    return EFOpenError(messages::HeldOpenText(FileText(path), locked));
}

ENotSimaText ENotSimaText::Utf16(const std::filesystem::path& path) {
    return ENotSimaText(messages::Utf16InputText(FileText(path)));
}

ENotSimaText ENotSimaText::DataAfterNul(const std::filesystem::path& path, std::size_t line) {
    return ENotSimaText(messages::DataAfterNulText(FileText(path), line));
}

EInputChanged::EInputChanged(const std::filesystem::path& path)
    : EFOpenError(messages::InputChangedText(FileText(path))) {}

EInOutError::EInOutError(int code) : EInOutError(code, messages::InOutErrorText(code)) {}

EInOutError::EInOutError(int code, const std::string& text) : Exception(text), code_(code) {}

// System error 5 becomes code -5, so it cannot pass for kAccessDenied, which is 5.
EInOutError EInOutError::FromSystem(int systemError, const std::string& reason) {
    const int code = -systemError;
    return EInOutError(code, messages::InOutErrorText(code) + ": " + reason);
}

EInOutError EInOutError::HeldOpen(int systemError, bool locked, const std::filesystem::path& path) {
    return EInOutError(-systemError, messages::HeldOpenText(FileText(path), locked));
}

// The caller has no system error to hand over, so EACCES supplies the negative code.
EInOutError EInOutError::PlantedLink(const std::filesystem::path& link) {
    return EInOutError(-EACCES, messages::PlantedLinkText(FileText(link)));
}

EInOutError EInOutError::NameTooLong() {
    return EInOutError(-ENAMETOOLONG, messages::NameTooLongText());
}

std::string AccessNotKeptText(const std::filesystem::path& path, const AccessNotKept& lost) {
    return messages::AccessNotKeptText(FileText(path), lost.owner, lost.group, lost.accessList,
                                       lost.attributes, lost.narrowed);
}

// The old and cleaned paths skip FileText, which takes an empty path for standard input; here
// empty means the file is gone.
EReplaceIncomplete::EReplaceIncomplete(int systemError, const std::string& reason,
                                       const std::filesystem::path& target,
                                       const std::filesystem::path& old,
                                       const std::filesystem::path& cleaned)
    : EInOutError(-systemError,
                  messages::ReplaceIncompleteText(FileText(target), reason, FullPathText(old),
                                                  FullPathText(cleaned))) {}

}  // namespace lotmend
