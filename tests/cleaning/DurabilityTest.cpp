// An output takes its old file's name only once its data is on the disk, and only while its
// input is still the file that was read: a crash right after the rename finds the new file
// whole, and another program's edit is never undone by a copy of the file before it.

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CleaningRun.h"
#include "DiskCallLog.h"
#include "Errors.h"
#include "InputFile.h"
#include "OutputFile.h"
#include "OutputGroup.h"
#include "RecordingHost.h"
#include "TestSupport.h"

namespace lotmend {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const std::string kSurvey = "A01,1,P1,0,0,\r\nD00,1,1,\r\nB01,1,P1,\r\nB01,1,P1,\r\nD99,\r\n";
const std::string kCleanedSurvey = "A01,1,P1,0,0,\r\nD00,1,1,\r\nB01,1,P1,\r\nD99,\r\n";

// The cleaned copy of a file as it stands now.
std::string CleanedNow(const fs::path& file, const test::TempDir& dir) {
    test::RecordingHost host;
    CleanSimaFile(file, dir / "reference.out", host);
    std::string cleaned = test::ReadBytes(dir / "reference.out");
    fs::remove(dir / "reference.out");
    return cleaned;
}

TEST(Durability, TheTwoFileFormPutsTheDataOnTheDiskBeforeTheRename) {
    const struct {
        const char* name;
        bool outputExists;
        bool inPlace;
    } cases[] = {
        {"new output", false, false}, {"existing output", true, false}, {"in place", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        test::WriteBytes(dir / "in.sim", kSurvey);
        const fs::path out = c.inPlace ? dir / "in.sim" : dir / "out.sim";
        if (c.outputExists && !c.inPlace) test::WriteBytes(out, "previous\r\n");
        test::DiskCallLog disk;
        test::RecordingHost host;
        CleanSimaFile(dir / "in.sim", out, host);
        EXPECT_EQ(test::ReadBytes(out), kCleanedSurvey);
        EXPECT_EQ(disk.Renames(), 1u);
        EXPECT_EQ(disk.RenamedUnsynced(), Lines());
    }
}

TEST(Durability, ABatchGroupPutsEveryFileOnTheDiskBeforeAnyOfItsRenames) {
    struct Case {
        const char* name;
        bool failSyncFileSystem;
    };
    std::vector<Case> cases = {{"one sync for the file system", false}};
#ifndef _WIN32
    cases.push_back({"each file alone, the file system's sync failing", true});
#endif
    constexpr int kFiles = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        for (int i = 0; i < kFiles; ++i)
            test::WriteBytes(dir / (std::to_string(i) + ".sim"), kSurvey);
        test::DiskCallLog disk;
        disk.failSyncFileSystem = c.failSyncFileSystem;
        OutputGroup group;
        test::RecordingHost host;
        for (int i = 0; i < kFiles; ++i) {
            const fs::path file = dir / (std::to_string(i) + ".sim");
            CleanSima([&] { return std::make_unique<InputFile>(file); },
                      [&] { return std::make_unique<OutputFile>(file, &group); }, host);
        }
        EXPECT_EQ(disk.Renames(), 0u);  // nothing in place before the group completes
        for (const std::exception_ptr& failure : group.Complete()) EXPECT_FALSE(failure);
        for (int i = 0; i < kFiles; ++i)
            EXPECT_EQ(test::ReadBytes(dir / (std::to_string(i) + ".sim")), kCleanedSurvey);
        EXPECT_EQ(disk.Renames(), static_cast<std::size_t>(kFiles));
        EXPECT_EQ(disk.RenamedUnsynced(), Lines());
    }
}

// What another program does to the input between the run's read and its rename.
struct Change {
    const char* name;
    std::function<void(const fs::path& file)> make;
};

std::vector<Change> Changes() {
    return {
        {"a line appended", [](const fs::path& file) { test::AppendBytes(file, "A01,9,P9,\r\n"); }},
        {"rewritten in place, same size, time set back",
         [](const fs::path& file) {
             const auto time = fs::last_write_time(file);
             std::string bytes = test::ReadBytes(file);
             bytes[0] = 'X';
             std::fstream(file, std::ios::in | std::ios::out | std::ios::binary) << bytes;
             fs::last_write_time(file, time - std::chrono::hours(1));
         }},
        {"an editor's save: a new file moved over it",
         [](const fs::path& file) {
             fs::path saved = file;
             saved += ".saving";
             test::WriteBytes(saved, test::ReadBytes(file) + "A01,8,P8,\r\n");
             fs::rename(saved, file);
         }},
    };
}

TEST(Durability, AnInputChangedAtTheMomentOfReplacingIsReadAgainAndNeverUndone) {
    for (const Change& change : Changes()) {
        for (const bool inPlace : {false, true}) {
            for (const bool everyTime : {false, true}) {
                SCOPED_TRACE(std::string(change.name) + (inPlace ? ", in place" : ", two files") +
                             (everyTime ? ", at every run" : ", once"));
                test::TempDir dir;
                const fs::path in = dir / "in.sim";
                const fs::path out = inPlace ? in : dir / "out.sim";
                test::WriteBytes(in, kSurvey);
                if (!inPlace) test::WriteBytes(out, "previous\r\n");
                test::DiskCallLog disk;
                int changes = 0;
                // After the output's data is on the disk, right before it would take the name.
                disk.afterSync = [&] {
                    if (!everyTime && changes > 0) return;
                    ++changes;
                    change.make(in);
                };
                test::RecordingHost host;
                try {
                    CleanSimaFile(in, out, host);
                    EXPECT_FALSE(everyTime) << "no error";
                } catch (const EInputChanged&) {
                    EXPECT_TRUE(everyTime) << "refused after one change";
                }
                disk.afterSync = nullptr;
                // The input as the other program left it.
                const fs::path model = dir / "model.sim";
                test::WriteBytes(model, kSurvey);
                for (int i = 0; i < changes; ++i) change.make(model);
                if (everyTime) {
                    // A few reads, then the refusal; every byte the other program wrote is
                    // there, and the output was never put in place.
                    EXPECT_EQ(changes, 3);
                    EXPECT_EQ(disk.Renames(), 0u);
                    EXPECT_EQ(test::ReadBytes(in), test::ReadBytes(model));
                    if (!inPlace) {
                        EXPECT_EQ(test::ReadBytes(out), "previous\r\n");
                    }
                } else {
                    // Read again from its start: the cleaned copy of the changed file.
                    EXPECT_EQ(changes, 1);
                    EXPECT_EQ(test::ReadBytes(out), CleanedNow(model, dir));
                    EXPECT_EQ(host.clears, 2);  // the log starts again with the second read
                    if (!inPlace) {
                        EXPECT_EQ(test::ReadBytes(in), test::ReadBytes(model));
                    }
                }
                fs::remove(model);
                EXPECT_EQ(dir.Names(), (inPlace ? Lines{"in.sim"} : Lines{"in.sim", "out.sim"}));
            }
        }
    }
}

// A file of a group whose input changes while it waits for the others fails alone with the
// change's error, its input as the other program left it; the others go in place.
TEST(Durability, AGroupRefusesOnlyTheFileChangedWhileItWaited) {
    for (const Change& change : Changes()) {
        SCOPED_TRACE(change.name);
        test::TempDir dir;
        const auto file = [&](int i) { return dir / (std::to_string(i) + ".sim"); };
        for (int i = 0; i < 3; ++i) test::WriteBytes(file(i), kSurvey);
        OutputGroup group;
        test::RecordingHost host;
        for (int i = 0; i < 3; ++i)
            CleanSima([&] { return std::make_unique<InputFile>(file(i)); },
                      [&] { return std::make_unique<OutputFile>(file(i), &group); }, host);
        test::DiskCallLog disk;
        bool changed = false;
        disk.afterSync = [&] {
            if (!std::exchange(changed, true)) change.make(file(1));
        };
        const std::vector<std::exception_ptr> failures = group.Complete();
        disk.afterSync = nullptr;
        const std::string changedBytes = test::ReadBytes(file(1));
        ASSERT_EQ(failures.size(), 3u);
        EXPECT_FALSE(failures[0]);
        ASSERT_TRUE(failures[1]);
        EXPECT_THROW(std::rethrow_exception(failures[1]), EInputChanged);
        EXPECT_FALSE(failures[2]);
        EXPECT_EQ(test::ReadBytes(file(0)), kCleanedSurvey);
        EXPECT_NE(changedBytes, kCleanedSurvey);
        EXPECT_NE(changedBytes, kSurvey);
        EXPECT_EQ(test::ReadBytes(file(2)), kCleanedSurvey);
        EXPECT_EQ(dir.Names(), (Lines{"0.sim", "1.sim", "2.sim"}));
    }
}

}  // namespace
}  // namespace lotmend
