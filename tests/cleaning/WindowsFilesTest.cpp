// What Windows does to files that other systems do not: names it reads as devices or trims,
// files that other programs hold open, and a replace that fails half-way.

#include <gtest/gtest.h>
#include <windows.h>

#include <regex>
#include <string>
#include <vector>

#include "Errors.h"
#include "InputFile.h"
#include "NativeOutput.h"
#include "OutputFile.h"
#include "TestSupport.h"

namespace lotmend {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using Names = std::vector<std::string>;

// `path`, absolute, in the \\?\ form, where no name is misread.
std::wstring Literal(const fs::path& path) {
    return LR"(\\?\)" + fs::path(path).make_preferred().native();
}

void WriteLiterally(const fs::path& path, const std::string& bytes) {
    const std::wstring literal = Literal(path);
    const HANDLE file = ::CreateFileW(literal.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path.u8string();
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
}

std::string ReadLiterally(const fs::path& path) { return ReadBytes(Literal(path)); }

std::string SystemText(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text(buffer, length);
    ::LocalFree(buffer);
    while (!text.empty() && (text.back() <= L' ' || text.back() == L'.')) text.pop_back();
    return fs::path(text).u8string();
}

// Every name here, made elsewhere (a Linux share, an archive), holds "theirs". Those Windows
// misreads are refused as input and as output, before anything is written, and every file
// keeps its bytes; the others are read and written as any name.
TEST(WindowsNames, DevicesAndTrimmedNamesAreRefusedAndNothingIsWritten) {
    const struct {
        const char* name;
        bool refused;
    } cases[] = {
        {"nul.sim", true},      {"NUL", true},     {"aux", true},       {"Con.txt", true},
        {"com1.sim", true},     {"LPT9", true},    {"nul .sim", true},  {"prn.a.b", true},
        {"a.sim.", true},       {"a.sim ", true},  {"nulx.sim", false}, {"com10.sim", false},
        {"console.sim", false}, {"a .sim", false}, {"lpt.sim", false},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        const fs::path path = dir / c.name;
        WriteLiterally(path, "theirs");
        const Names before = dir.Names();
        try {
            InputFile input(path);
            EXPECT_FALSE(c.refused) << c.name << ": read as input";
        } catch (const EFOpenError& error) {
            EXPECT_TRUE(c.refused) << c.name << ": " << error.what();
            EXPECT_EQ(error.what(), "ファイル \"" + path.u8string() + "\". " +
                                        SystemText(ERROR_INVALID_NAME) + " は開けません")
                << c.name;
        }
        try {
            OutputFile output(path);
            output.Write("mine", 4);
            output.Commit();
            EXPECT_FALSE(c.refused) << c.name << ": written as output";
            EXPECT_EQ(ReadLiterally(path), "mine") << c.name;
        } catch (const EInOutError& error) {
            EXPECT_TRUE(c.refused) << c.name << ": " << error.what();
            EXPECT_EQ(error.Code(), EInOutError::kInvalidFileName) << c.name;
        }
        if (c.refused) {
            EXPECT_EQ(ReadLiterally(path), "theirs") << c.name;
        }
        EXPECT_EQ(dir.Names(), before) << c.name;
        // The folder's removal cannot reach such a name; it never returns under Wine.
        ::DeleteFileW(Literal(path).c_str());
    }
}

// Asked for by its device path, the null device is no name misread; as input it is still no
// file to clean.
TEST(WindowsNames, ACharacterDeviceIsNoInput) {
    try {
        InputFile input(R"(\\.\NUL)");
        ADD_FAILURE() << "the null device read as input";
    } catch (const EFOpenError& error) {
        EXPECT_NE(std::string(error.what()).find(SystemText(ERROR_INVALID_NAME)), std::string::npos)
            << error.what();
    }
}

// A file another program has open for writing (a CAD program, a spreadsheet) cannot be read;
// the error says so, in the words the output's errors use.
TEST(WindowsHeldFiles, AnInputHeldOpenIsNamedAsInUse) {
    test::TempDir dir;
    const fs::path path = dir / "測量.sim";
    test::WriteBytes(path, "theirs");
    const HANDLE holder = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    try {
        InputFile input(path);
        ADD_FAILURE() << "opened";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(error.what(), "ファイル \"" + path.u8string() +
                                    "\" は他のプログラムが使用中です。そのプログラムでファイルを"
                                    "閉じてから、もう一度実行してください");
    }
    ::CloseHandle(holder);
    EXPECT_EQ(ReadBytes(path), "theirs");
}

// The replace's calls as the system makes them, for the fakes to fall back on, and what the
// fakes count.
native::ReplaceCalls systemCalls;
int pauses = 0;
int failuresLeft = 0;

unsigned long Moved(const wchar_t* from, const wchar_t* to) {
    return ::MoveFileExW(from, to, 0) ? 0 : ::GetLastError();
}
bool IsBackup(const wchar_t* path) {
    const std::wstring text(path);
    return text.size() > 4 && text.compare(text.size() - 4, 4, L"-old") == 0;
}

// ReplaceFileW's failures, each as the system leaves the files behind it.
unsigned long SharingThenReplaced(const wchar_t* target, const wchar_t* replacement,
                                  const wchar_t* backup) {
    if (failuresLeft-- > 0) return ERROR_SHARING_VIOLATION;
    return systemCalls.replace(target, replacement, backup);
}
unsigned long AlwaysSharing(const wchar_t*, const wchar_t*, const wchar_t*) {
    return ERROR_SHARING_VIOLATION;
}
unsigned long AlwaysDenied(const wchar_t*, const wchar_t*, const wchar_t*) {
    return ERROR_ACCESS_DENIED;
}
// With a backup name the system leaves both files under their own names.
unsigned long NotMoved(const wchar_t*, const wchar_t*, const wchar_t*) {
    return ERROR_UNABLE_TO_MOVE_REPLACEMENT;
}
// Without one it deletes the old file and leaves the new one under its temporary name.
unsigned long OldDeleted(const wchar_t* target, const wchar_t*, const wchar_t*) {
    ::DeleteFileW(target);
    return ERROR_UNABLE_TO_MOVE_REPLACEMENT;
}
// The old file has gone to its backup, the new one has not taken its name.
unsigned long OldMovedAway(const wchar_t* target, const wchar_t*, const wchar_t* backup) {
    Moved(target, backup);
    return ERROR_UNABLE_TO_MOVE_REPLACEMENT_2;
}
unsigned long OldMovedAwayDiskFull(const wchar_t* target, const wchar_t*, const wchar_t* backup) {
    Moved(target, backup);
    return ERROR_DISK_FULL;
}

unsigned long MoveSharingThenMoved(const wchar_t* from, const wchar_t* to, bool replace) {
    if (failuresLeft-- > 0) return ERROR_SHARING_VIOLATION;
    return systemCalls.move(from, to, replace);
}
// The new file stays where it is; the backup may move.
unsigned long OnlyBackupMoves(const wchar_t* from, const wchar_t* to, bool replace) {
    if (!IsBackup(from)) return ERROR_ACCESS_DENIED;
    return systemCalls.move(from, to, replace);
}
unsigned long NothingMoves(const wchar_t*, const wchar_t*, bool) { return ERROR_ACCESS_DENIED; }

void Paused() { ++pauses; }

// The texts in double quotes of an error: the files it names.
Names QuotedIn(const std::string& text) {
    Names quoted;
    const std::regex inQuotes("\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), inQuotes);
         it != std::sregex_iterator(); ++it)
        quoted.push_back((*it)[1]);
    return quoted;
}

// Each failure of a replace, injected: afterwards one complete file is at the target (the
// new one, or the old one with the failure reported), or, where neither can be put there,
// the old and the new file are both kept and named in the error. Nothing else is left.
TEST(WindowsReplace, AFailedReplaceNeverLosesBothFiles) {
    enum class Outcome { kNew, kOld, kBothNamed };
    const struct {
        const char* name;
        bool targetExists;
        decltype(native::ReplaceCalls::replace) replace;
        decltype(native::ReplaceCalls::move) move;
        int failures;
        Outcome outcome;
        const char* error;  // a part of the error's text
        bool retried;
    } cases[] = {
        {"sharing violations that pass", true, SharingThenReplaced, nullptr, 3, Outcome::kNew, "",
         true},
        {"a sharing violation that lasts", true, AlwaysSharing, nullptr, 0, Outcome::kOld,
         "は他のプログラムが使用中です", true},
        {"access denied that lasts", true, AlwaysDenied, nullptr, 0, Outcome::kOld,
         "ファイルへのアクセスが拒否されました", true},
        {"1176 with both files in their places", true, NotMoved, nullptr, 0, Outcome::kOld, "I/O",
         false},
        {"1176 with the old file deleted", true, OldDeleted, nullptr, 0, Outcome::kNew, "", false},
        {"1177: the new file is put in place", true, OldMovedAway, nullptr, 0, Outcome::kNew, "",
         false},
        {"1177 and the new file cannot move: the old one back", true, OldMovedAway, OnlyBackupMoves,
         0, Outcome::kOld, "I/O", true},
        {"1177 and nothing moves: both kept", true, OldMovedAway, NothingMoves, 0,
         Outcome::kBothNamed, "を置き換えられませんでした", true},
        {"another failure after the old file moved", true, OldMovedAwayDiskFull, nullptr, 0,
         Outcome::kNew, "", false},
        {"a new file, sharing violations that pass", false, nullptr, MoveSharingThenMoved, 2,
         Outcome::kNew, "", true},
    };
    systemCalls = native::CallsOfReplace();
    for (const auto& c : cases) {
        test::TempDir dir;
        const fs::path out = dir / "出力.sim";
        if (c.targetExists) test::WriteBytes(out, "old");
        native::ReplaceCalls& calls = native::CallsOfReplace();
        calls = {c.replace ? c.replace : systemCalls.replace, c.move ? c.move : systemCalls.move,
                 Paused};
        pauses = 0;
        failuresLeft = c.failures;
        std::string error;
        try {
            OutputFile file(out);
            file.Write("new", 3);
            file.Commit();
        } catch (const EInOutError& raised) {
            error = raised.what();
        }
        calls = systemCalls;

        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(pauses > 0, c.retried) << c.name;
        EXPECT_LE(pauses, 10) << c.name;
        switch (c.outcome) {
            case Outcome::kNew:
                EXPECT_EQ(error, "") << c.name;
                EXPECT_EQ(ReadBytes(out), "new") << c.name;
                EXPECT_EQ(dir.Names(), Names{"出力.sim"}) << c.name;
                break;
            case Outcome::kOld:
                EXPECT_NE(error, "") << c.name;
                EXPECT_EQ(ReadBytes(out), "old") << c.name;
                EXPECT_EQ(dir.Names(), Names{"出力.sim"}) << c.name;
                break;
            case Outcome::kBothNamed: {
                EXPECT_FALSE(fs::exists(out)) << c.name;
                const Names named = QuotedIn(error);
                ASSERT_EQ(named.size(), 3u) << c.name << ": " << error;
                EXPECT_EQ(named[0], out.u8string()) << c.name;
                EXPECT_EQ(ReadBytes(fs::u8path(named[1])), "old") << c.name;
                EXPECT_EQ(ReadBytes(fs::u8path(named[2])), "new") << c.name;
                Names left{fs::u8path(named[1]).filename().u8string(),
                           fs::u8path(named[2]).filename().u8string()};
                std::sort(left.begin(), left.end());
                EXPECT_EQ(dir.Names(), left) << c.name;
                break;
            }
        }
    }
}

}  // namespace
}  // namespace lotmend
