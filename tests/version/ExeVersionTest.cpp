#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ExeVersion.h"
#include "TestSupport.h"
#include "Version.h"

namespace lotmend {
namespace {

namespace fs = std::filesystem;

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
    std::vector<char> info(::GetFileVersionInfoSizeA(path.c_str(), &ignored));
    ASSERT_FALSE(info.empty());
    ASSERT_TRUE(
        ::GetFileVersionInfoA(path.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));
    WORD* translation = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueA(info.data(), R"(\VarFileInfo\Translation)",
                                 reinterpret_cast<void**>(&translation), &length));
    ASSERT_EQ(length, 2 * sizeof(WORD));
    EXPECT_EQ(translation[0], 0x0411);
    EXPECT_EQ(translation[1], 0x03A4);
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
    fs::copy_file(ThisProgram(), unspellable);
    EXPECT_EQ(ReadFileVersion(unspellable), "");
}

}  // namespace
}  // namespace lotmend
