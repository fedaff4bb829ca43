#include "GivenFile.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace lotmend::form {
namespace {

namespace fs = std::filesystem;

TEST(GivenFile, NoneWithoutAnArgument) {
    EXPECT_EQ(GivenFile({}), std::nullopt);
    EXPECT_EQ(GivenFile({"lotmend"}), std::nullopt);
}

// A file that is there becomes its full path; one that is not stays as it was given, for the
// run to report; only the first argument counts.
TEST(GivenFile, FullPathOfAFileThatIsThereAndThePathAsGivenOtherwise) {
    const test::TempDir dir;
    fs::create_directory(dir / "測量 データ");
    test::WriteBytes(dir / "測量 データ" / fs::u8path("画地①.sim"), "D00,1,\r\n");
    const test::CurrentFolder inDir(dir.Path());
    const fs::path here = fs::current_path();
    const fs::path file = here / fs::u8path("測量 データ") / fs::u8path("画地①.sim");
    const fs::path missing = here / "missing.sim";

    const struct {
        const char* name;
        fs::path given;
        fs::path expected;
    } cases[] = {
        {"relative", fs::u8path("測量 データ") / fs::u8path("画地①.sim"), file},
        {"with . and ..", fs::u8path("./測量 データ/../測量 データ/画地①.sim"), file},
        {"full", file, file},
        {"missing, relative", "missing.sim", "missing.sim"},
        {"missing, with ..", fs::u8path("測量 データ/../missing.sim"),
         fs::u8path("測量 データ/../missing.sim")},
        {"missing, full", missing, missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GivenFile({"lotmend", c.given}), c.expected);
        EXPECT_EQ(GivenFile({"lotmend", c.given, "second.sim", "-x"}), c.expected);
    }
}

// Several files dropped on the program: each that is there, as its full path, in order; other
// arguments are ignored as they always were. The first is taken as GivenFile takes it.
TEST(GivenFiles, EveryFileThatIsThereInOrder) {
    const test::TempDir dir;
    fs::create_directory(dir / "測量 データ");
    for (const char* name : {"地区001.sim", "地区002.sim", "地区003.sim"})
        test::WriteBytes(dir / "測量 データ" / fs::u8path(name), "D00,1,\r\n");
    const test::CurrentFolder inDir(dir / "測量 データ");
    const fs::path here = fs::current_path();
    const auto full = [&](const char* name) { return here / fs::u8path(name); };

    EXPECT_TRUE(GivenFiles({"lotmend"}).empty());
    EXPECT_EQ(GivenFiles({"lotmend", fs::u8path("地区002.sim")}),
              std::vector<fs::path>{full("地区002.sim")});
    EXPECT_EQ(
        GivenFiles({"lotmend", fs::u8path("地区003.sim"), fs::u8path("./地区001.sim"),
                    full("地区002.sim")}),
        (std::vector<fs::path>{full("地区003.sim"), full("地区001.sim"), full("地区002.sim")}));
    EXPECT_EQ(GivenFiles({"lotmend", fs::u8path("地区001.sim"), "missing.sim", "-x",
                          fs::u8path("地区002.sim")}),
              (std::vector<fs::path>{full("地区001.sim"), full("地区002.sim")}));
    EXPECT_EQ(GivenFiles({"lotmend", "missing.sim", fs::u8path("地区001.sim")}),
              (std::vector<fs::path>{"missing.sim", full("地区001.sim")}));
}

#ifndef _WIN32
// "link/.." is the folder above the link's target, not the current folder: the path keeps its
// "..", as only that names the file.
TEST(GivenFile, KeepsDotDotAfterASymbolicLink) {
    const test::TempDir dir;
    fs::create_directories(dir / "survey" / "2024");
    test::WriteBytes(dir / "survey" / "parcels.sim", "D00,1,\r\n");
    fs::create_directory_symlink(dir / "survey" / "2024", dir / "latest");
    const test::CurrentFolder inDir(dir.Path());

    EXPECT_EQ(GivenFile({"lotmend", "latest/../parcels.sim"}),
              fs::current_path() / "latest/../parcels.sim");
    EXPECT_EQ(GivenFile({"lotmend", "./survey/parcels.sim"}),
              fs::current_path() / "survey/parcels.sim");
}
#endif

}  // namespace
}  // namespace lotmend::form
