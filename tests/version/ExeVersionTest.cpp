/*
 * Checks the version look-ups against real executables: the running test program, the programs
 * named by the build's macros, and copies made in temporary folders. The expected number is
 * LOTMEND_VERSION throughout. The version resource is read both through the look-up functions
 * under test and directly through the Windows version functions, so a wrong look-up can be told
 * from a wrong resource.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ExeVersion.h"
#include "TestSupport.h"
#include "Version.h"
#include "Win32Support_win32.h"

namespace lotmend {
namespace {

namespace fs = std::filesystem;

// The returned length bounds the string, so a failed call, which returns 0, gives an empty path.
fs::path ThisProgram() {
    wchar_t path[MAX_PATH * 4];
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
    return fs::path(std::wstring(path, length));
}

TEST(ExeVersion, ReadsTheFileVersionOfTheRunningProgram) {
    EXPECT_EQ(ReadExeFileVersion(), LOTMEND_VERSION);
}

TEST(ExeVersion, ResourceNamesJapaneseAndCodePage932) {
    const std::string path = ThisProgram().string();
    DWORD ignored = 0;
    // The size is 0 when the file cannot be read or has no version resource, so the empty buffer
    // stops the test before anything is read from it.
    std::vector<char> info(::GetFileVersionInfoSizeA(path.c_str(), &ignored));
    ASSERT_FALSE(info.empty());
    ASSERT_TRUE(
        ::GetFileVersionInfoA(path.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));
    WORD* translation = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueA(info.data(), R"(\VarFileInfo\Translation)",
                                 reinterpret_cast<void**>(&translation), &length));
    // One pair of language and code page is two WORDs, 4 bytes; a second pair would make it 8.
    ASSERT_EQ(length, 2 * sizeof(WORD));
    EXPECT_EQ(translation[0], 0x0411);
    // 0x03A4 is 932 in decimal.
    EXPECT_EQ(translation[1], 0x03A4);
}

// What Explorer's details show, read through the version functions: every string of the
// one table, per program.
TEST(ExeVersion, ProgramsCarryTheirFullDetailsInTheOneTable) {
    const std::wstring version = WideFromUtf8(LOTMEND_VERSION);
    const struct {
        fs::path program;
        std::wstring description;
        std::wstring name;
    } programs[] = {
        {LOTMEND_CLEAN_EXE, L"SIMAファイル整理 (コマンドライン)", L"lotmend-clean"},
#ifdef LOTMEND_WINDOW_EXE
        {LOTMEND_WINDOW_EXE, L"SIMAファイル整理", L"lotmend"},
#endif
    };
    for (const auto& p : programs) {
        SCOPED_TRACE(p.program.u8string());
        DWORD ignored = 0;
        std::vector<char> info(::GetFileVersionInfoSizeW(p.program.c_str(), &ignored));
        ASSERT_FALSE(info.empty());
        ASSERT_TRUE(::GetFileVersionInfoW(p.program.c_str(), 0, static_cast<DWORD>(info.size()),
                                          info.data()));
        const auto value = [&](const std::wstring& name) -> std::wstring {
            // The key's table name is the language 0411 followed by the code page 03A4, both in
            // hexadecimal; a string filed under another pair is not found.
            const std::wstring key = L"\\StringFileInfo\\041103A4\\" + name;
            wchar_t* text = nullptr;
            UINT length = 0;
            // An absent string comes back as "(missing)", so the comparison fails with a readable
            // text instead of going through a null pointer.
            if (!::VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&text),
                                  &length) ||
                text == nullptr)
                return L"(missing)";
            return text;
        };
        EXPECT_EQ(value(L"CompanyName"), L"Lotmend Project");
        EXPECT_EQ(value(L"FileDescription"), p.description);
        EXPECT_EQ(value(L"FileVersion"), version);
        EXPECT_EQ(value(L"InternalName"), p.name);
        EXPECT_EQ(value(L"LegalCopyright"), L"(C) Lotmend Project");
        EXPECT_EQ(value(L"OriginalFilename"), p.name + L".exe");
        EXPECT_EQ(value(L"ProductName"), L"Lotmend");
        EXPECT_EQ(value(L"ProductVersion"), version);
        // And the footer's look-up finds its version there.
        EXPECT_EQ(ReadFileVersion(p.program), LOTMEND_VERSION);
    }
}

TEST(ExeVersion, ReadsAProgramInAJapaneseFolder) {
    ASSERT_EQ(::GetACP(), 932u) << "run with a Japanese locale";
    const test::TempDir dir;
    const fs::path folder = dir / "版数の確認";
    fs::create_directory(folder);
    const fs::path copy = folder / fs::u8path("測量整理.exe");
    fs::copy_file(ThisProgram(), copy);
    EXPECT_EQ(ReadFileVersion(copy), LOTMEND_VERSION);
}

TEST(ExeVersion, IsEmptyWithoutAVersionResource) {
    const test::TempDir dir;
    test::WriteBytes(dir / "plain.txt", "no version here");
    EXPECT_EQ(ReadFileVersion(dir / "plain.txt"), "");
    EXPECT_EQ(ReadFileVersion(dir / "missing.exe"), "");
    // A name the ANSI code page cannot spell (Hangul in code page 932).
    const fs::path unspellable = dir / "측량.exe";
    // This copy does carry the version resource, so an empty result comes from its name alone.
    fs::copy_file(ThisProgram(), unspellable);
    EXPECT_EQ(ReadFileVersion(unspellable), "");
}

}  // namespace
}  // namespace lotmend
