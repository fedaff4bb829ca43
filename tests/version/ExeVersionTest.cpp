#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "ExeVersion.h"
#include "Version.h"

namespace lotmend {
namespace {

namespace fs = std::filesystem;

fs::path ThisProgram() {
    wchar_t path[MAX_PATH * 4];
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
    return fs::path(std::wstring(path, length));
}

// A fresh folder with a Japanese name, removed afterwards.
class JapaneseFolder {
  public:
    JapaneseFolder() {
        std::random_device entropy;
        do {
            path_ =
                fs::temp_directory_path() / fs::u8path("版数の確認-" + std::to_string(entropy()));
        } while (!fs::create_directory(path_));
    }
    ~JapaneseFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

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
    const JapaneseFolder folder;
    const fs::path copy = folder.Path() / fs::u8path("測量整理.exe");
    fs::copy_file(ThisProgram(), copy);
    EXPECT_EQ(ReadFileVersion(copy), LOTMEND_VERSION);
}

TEST(ExeVersion, IsEmptyWithoutAVersionResource) {
    const JapaneseFolder folder;
    const fs::path text = folder.Path() / "plain.txt";
    std::ofstream(text) << "no version here";
    EXPECT_EQ(ReadFileVersion(text), "");
    EXPECT_EQ(ReadFileVersion(folder.Path() / "missing.exe"), "");
    // A name the ANSI code page cannot spell (Hangul in code page 932).
    const fs::path unspellable = folder.Path() / fs::u8path("측량.exe");
    fs::copy_file(ThisProgram(), unspellable);
    EXPECT_EQ(ReadFileVersion(unspellable), "");
}

}  // namespace
}  // namespace lotmend
