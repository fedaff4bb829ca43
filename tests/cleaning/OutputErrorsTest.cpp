// Every error the system can report for the output is shown either with the text of the
// code users know for it, or with its own number and the system's reason: never with the
// text of a code that means something else.

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

#include <map>
#include <string>

#include "Errors.h"
#include "NativeOutput.h"

namespace lotmend {
namespace {

#ifdef _WIN32
// Codes past the last error that file calls report.
constexpr int kLastSystemError = 16000;
const std::map<int, int> kKnownCodes = {
    {ERROR_FILE_NOT_FOUND, 2}, {ERROR_PATH_NOT_FOUND, 3},       {ERROR_INVALID_NAME, 3},
    {ERROR_BAD_PATHNAME, 3},   {ERROR_FILENAME_EXCED_RANGE, 3}, {ERROR_INVALID_DRIVE, 3},
    {ERROR_DIRECTORY, 3},      {ERROR_TOO_MANY_OPEN_FILES, 4},  {ERROR_ACCESS_DENIED, 5},
    {ERROR_WRITE_PROTECT, 5},  {ERROR_DISK_FULL, 101},          {ERROR_HANDLE_DISK_FULL, 101},
    {ERROR_WRITE_FAULT, 29},
};

// Whether the system has a text of its own for the code, that is, defines it.
bool IsDefined(int error) {
    wchar_t text[16];
    return ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                            static_cast<DWORD>(error), 0, text, 16, nullptr) != 0 ||
           ::GetLastError() == ERROR_INSUFFICIENT_BUFFER;
}
#else
constexpr int kLastSystemError = 4095;
const std::map<int, int> kKnownCodes = {
    {ENOENT, 3},  {ENOTDIR, 3}, {EINVAL, 3},    {EMFILE, 4},       {ENFILE, 4},   {EACCES, 5},
    {EPERM, 5},   {EROFS, 5},   {EISDIR, 5},    {ETXTBSY, 5},      {ENOSPC, 101}, {EDQUOT, 101},
    {EFBIG, 101}, {EIO, 29},    {ENETDOWN, 29}, {ENETUNREACH, 29},
};

bool IsDefined(int error) { return ::strerrorname_np(error) != nullptr; }
#endif

TEST(OutputErrors, EverySystemErrorShowsItsOwnMeaning) {
    int defined = 0;
    for (int error = 1; error <= kLastSystemError; ++error) {
        if (!IsDefined(error)) continue;
        ++defined;
        const EInOutError shown = native::InOutErrorFor(error);
#ifndef _WIN32
        // Said as it is, not as a wrong name.
        if (error == ENAMETOOLONG) {
            EXPECT_STREQ(shown.what(), "ファイル名またはパスが長すぎます");
            continue;
        }
#endif
        const auto known = kKnownCodes.find(error);
        if (known != kKnownCodes.end()) {
            EXPECT_EQ(shown.Code(), known->second) << error;
            EXPECT_STREQ(shown.what(), EInOutError(known->second).what()) << error;
            continue;
        }
        EXPECT_EQ(shown.Code(), -error) << error;
        const std::string start = "I/O エラー (" + std::to_string(-error) + "): ";
        const std::string text = shown.what();
        EXPECT_EQ(text.rfind(start, 0), 0u) << text;
        EXPECT_GT(text.size(), start.size()) << text;  // the system's reason follows
    }
    // The loop saw the system's errors, not a range it does not define.
    EXPECT_GT(defined, 100);
}

TEST(OutputErrors, CodesShowTheirTexts) {
    const std::map<int, std::string> texts = {
        {2, "ファイルが見つかりません"},
        {3, "ファイル名の指定が間違っています"},
        {4, "オープンしたファイルが多すぎます"},
        {5, "ファイルへのアクセスが拒否されました"},
        {101, "ディスクがいっぱいです"},
        {29, "I/O エラー (29)"},
        {28, "I/O エラー (28)"},
    };
    for (const auto& [code, text] : texts) EXPECT_EQ(EInOutError(code).what(), text) << code;
    EXPECT_STREQ(EInOutError::FromSystem(4, "Interrupted system call").what(),
                 "I/O エラー (-4): Interrupted system call");
}

}  // namespace
}  // namespace lotmend
