#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace lotmend::test {

// Three surveys of one area in a Japanese folder, as a window cleans them together, and an
// empty folder beside it for their cleaned copies. Cleaning changes the first and the third
// (the fixture survey.sim); the second is already clean.
struct ThreeSurveys {
    explicit ThreeSurveys(const std::filesystem::path& fixtures) {
        std::filesystem::create_directories(folder);
        std::filesystem::create_directory(cleanedFolder);
        std::filesystem::copy_file(fixtures / "survey.sim", files[0]);
        std::filesystem::copy_file(fixtures / "survey.cleaned.sim", files[1]);
        std::filesystem::copy_file(fixtures / "survey.sim", files[2]);
    }

    // Makes the second a file that is not SIMA text (UTF-16 with its mark), which a run refuses.
    void SpoilSecond() const {
        WriteBytes(files[1], std::string("\xFF\xFEG\0"
                                         "0\0\r\0\n\0",
                                         10));
    }

    TempDir dir;
    std::filesystem::path folder = dir / "測量 データ";
    std::filesystem::path cleanedFolder = dir / "整理済み";
    std::vector<std::filesystem::path> files = {folder / std::filesystem::u8path("地区001.sim"),
                                                folder / std::filesystem::u8path("地区002.sim"),
                                                folder / std::filesystem::u8path("地区003.sim")};
};

}  // namespace lotmend::test
