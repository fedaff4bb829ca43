#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace lotmend {

// The full path of a file, as every message names it; an empty path as it is.
std::string FullPathText(const std::filesystem::path& path);
// A file as the errors of bad input name it; an empty path stands for standard input.
std::string FileText(const std::filesystem::path& path);

// Base of every error the engine raises. what() is UTF-8 text meant for the user.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An index outside 0 .. Count - 1 of a line list.
class EListError : public Exception {
public:
    explicit EListError(std::int64_t index);
};

// The input file could not be opened or read.
class EFOpenError : public Exception {
public:
    EFOpenError(const std::filesystem::path& path, const std::string& systemText);
    // Another program holds the file open and keeps it from being read: a sharing violation,
    // or a lock violation when `locked`. Named as EInOutError::HeldOpen names an output.
    static EFOpenError HeldOpen(const std::filesystem::path& path, bool locked);

protected:
    explicit EFOpenError(const std::string& text) : Exception(text) {}
};

// The input is not SIMA text, found while its lines are counted, before anything is written:
// it starts with a UTF-16 byte-order mark, or a NUL byte is followed by anything but NUL
// padding. An empty path stands for standard input.
class ENotSimaText : public EFOpenError {
public:
    static ENotSimaText Utf16(const std::filesystem::path& path);
    // `line` counts from 1: the line the first NUL byte stands in.
    static ENotSimaText DataAfterNul(const std::filesystem::path& path, std::size_t line);

private:
    explicit ENotSimaText(const std::string& text) : EFOpenError(text) {}
};

// The input file was changed by another program during the run: what was read of it can no
// longer be trusted, so nothing is written.
class EInputChanged : public EFOpenError {
public:
    explicit EInputChanged(const std::filesystem::path& path);
};

// The output file could not be created, written or closed. The code picks the text.
class EInOutError : public Exception {
public:
    static constexpr int kFileNotFound = 2;
    static constexpr int kInvalidFileName = 3;
    static constexpr int kTooManyOpenFiles = 4;
    static constexpr int kAccessDenied = 5;
    static constexpr int kWriteFault = 29;
    static constexpr int kDiskFull = 101;

    explicit EInOutError(int code);
    // A failure that none of the codes names, shown as "I/O エラー (code): reason" with the
    // system's own reason. The code is the system's error number negated, so that it can
    // never be taken for one of the codes above.
    static EInOutError FromSystem(int systemError, const std::string& reason);
    // Another program holds the file open and keeps it from being replaced: a sharing
    // violation, or a lock violation when `locked`. Unlike the codes' texts, names the file.
    static EInOutError HeldOpen(int systemError, bool locked, const std::filesystem::path& path);
    // The output's path is a symbolic link that another user put in a folder everyone may
    // write to and only owners may delete from (/tmp): the system would not follow it, as it
    // may have been put there to turn the write onto someone else's file.
    static EInOutError PlantedLink(const std::filesystem::path& link);
    // A file name longer than its file system allows, or a path longer than the system takes.
    static EInOutError NameTooLong();
    int Code() const { return code_; }

protected:
    EInOutError(int code, const std::string& text);

private:
    int code_;
};

// What could not be carried over from a replaced file to its new one (its owner, its group,
// its access control list, extended attributes named in `attributes`), and that its access
// was narrowed to make up for it where it had to be: a line for the user, naming the file.
struct AccessNotKept {
    bool owner = false;
    bool group = false;
    bool accessList = false;
    std::string attributes;  // names, separated by ", "
    bool narrowed = false;

    bool Any() const { return owner || group || accessList || !attributes.empty(); }
};
std::string AccessNotKeptText(const std::filesystem::path& path, const AccessNotKept& lost);

// A replace that failed after the old file had left its name, when neither the old file nor
// the new one could be put at it again: both are kept where they are, and the text names
// each one that exists. Whoever catches this removes no file of the output.
class EReplaceIncomplete final : public EInOutError {
public:
    // `reason` is the system's text for `systemError`; `old` and `cleaned` are empty for a
    // file that no longer exists.
    EReplaceIncomplete(int systemError, const std::string& reason,
                       const std::filesystem::path& target, const std::filesystem::path& old,
                       const std::filesystem::path& cleaned);
};

}  // namespace lotmend
