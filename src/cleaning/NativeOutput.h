#pragma once

// The calls to the operating system that OutputFile's way of replacing a file is made of, one
// source file for each system. Every failure raises EInOutError.

#include <cstddef>
#include <filesystem>
#include <vector>

#include "Errors.h"

namespace lotmend::native {

#ifdef _WIN32
using FileHandle = void*;  // HANDLE
inline constexpr FileHandle kNoFile = nullptr;
#else
using FileHandle = int;
inline constexpr FileHandle kNoFile = -1;
#endif

// What stands at the output path before a run.
struct OutputTarget {
    enum class Kind { kNew, kRegular, kDevice };

    std::filesystem::path path;   // past any symbolic links: the file that gets replaced
    std::filesystem::path given;  // as the run was given it, for messages
    Kind kind = Kind::kNew;
    // What the replacement takes over from the file it replaces.
#ifdef _WIN32
    unsigned long attributes = 0;  // FILE_ATTRIBUTE_*
#else
    unsigned long permissions = 0;  // the mode's bits; for a new file, those the umask leaves
    unsigned long owner = 0;
    unsigned long group = 0;
#endif
};

// Looks at the output path; refuses a folder, and a file that may not be written.
OutputTarget InspectOutput(const std::filesystem::path& path);

// Opens a device or pipe for writing in place.
FileHandle OpenInPlace(const std::filesystem::path& path);

// Creates a new, empty file that only its owner may read, or returns kNoFile when the name
// is taken.
FileHandle CreatePrivateFile(const std::filesystem::path& path);
// Raised when every name tried for a temporary file was taken.
[[noreturn]] void FailNamesTaken();

void WriteAll(FileHandle file, const char* data, std::size_t size);

// Gives a private temporary file, open as `file`, what the target's replacement keeps from it
// (see OutputTarget): on Linux also the access control list and extended attributes of the
// old file, exactly, in place of those the folder's default list gave it. Returns what it
// could not give it; the file is good all the same.
AccessNotKept CarryOver(FileHandle file, const std::filesystem::path& temporary,
                        const OutputTarget& target);

// How many files the process may have open at once.
std::size_t MostOpenFiles();

// Puts a file's data on the disk, and raises any failure to write it there.
void Sync(FileHandle file);
// Puts the data of all these files on the disk with one wait where the system can. Returns,
// for each file, whether that put it on the disk and would have reported any failure to
// write it there; the others need Sync.
std::vector<bool> SyncTogether(const std::vector<FileHandle>& files);

void Close(FileHandle file);
// For giving up: closes, ignoring failures.
void CloseQuietly(FileHandle file) noexcept;

// A path as the system's calls take it, made before it is needed in a signal handler.
std::filesystem::path::string_type SystemPathText(const std::filesystem::path& path);
// Removes a file, ignoring failures, by a path from SystemPathText. Makes only calls that are
// safe in a signal handler.
void RemoveFile(const std::filesystem::path::value_type* systemPath) noexcept;

// Puts `temporary` in the target's place in one step: the target path holds either the
// old file or the new one. On Windows, where a replace can stop half-way, raises
// EReplaceIncomplete when both are kept under other names.
void Replace(const std::filesystem::path& temporary, const OutputTarget& target);

// The calls that put outputs on the disk and in place, each returning 0 or the system's
// error code (errno, GetLastError()). A test puts its own in place to see them in order: each
// output's data on the disk before its file takes the old one's name. Windows moves files
// with ReplaceCalls.
struct DiskCalls {
    int (*syncData)(FileHandle file);  // fdatasync, FlushFileBuffers
#ifndef _WIN32
    // syncfs: every file of the file system that holds `file`.
    int (*syncFileSystem)(FileHandle file);
    int (*rename)(const char* from, const char* to);
#endif
};
DiskCalls& CallsOfDisk();

#ifdef _WIN32
// The calls that Replace moves files with, each returning 0 or the system's error code, and
// its pause between attempts. A test puts its own in place to make them fail as other
// programs and file systems make them fail on a desk.
struct ReplaceCalls {
    // ReplaceFileW(target, replacement, backup).
    unsigned long (*replace)(const wchar_t* target, const wchar_t* replacement,
                             const wchar_t* backup);
    // MoveFileExW, replacing what stands at `to` only when told.
    unsigned long (*move)(const wchar_t* from, const wchar_t* to, bool replaceExisting);
    void (*pause)();
};
ReplaceCalls& CallsOfReplace();
#endif

// The error for a failure the system reports as `error` (errno, or GetLastError()).
EInOutError InOutErrorFor(int error);

// The longest file name that the file system of `folder` takes, in the path's own units
// (bytes here, UTF-16 code units on Windows).
std::size_t LongestName(const std::filesystem::path& folder);

}  // namespace lotmend::native
