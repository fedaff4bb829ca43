#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <memory>
#include <string>
#include <vector>

#include "Errors.h"
#include "OutputFile.h"
#include "OutputGroup.h"
#include "TemporaryFiles.h"
#include "TestSupport.h"

namespace lotmend {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// More outputs at once than a block of the signal cleanup's slots holds.
constexpr int kManyFiles = 150;

std::string NameOf(int i) { return "f" + std::to_string(1000 + i) + ".sim"; }

// The folder's files, each holding "old", as a batch finds them.
Lines OldFiles(const test::TempDir& dir, int count) {
    Lines names;
    for (int i = 0; i < count; ++i) {
        test::WriteBytes(dir / NameOf(i), "old\r\n");
        names.push_back(NameOf(i));
    }
    return names;
}

// Writes "new" to each file's output and commits it into the group.
void CommitAll(const test::TempDir& dir, int count, OutputGroup& group) {
    for (int i = 0; i < count; ++i) {
        OutputFile output(dir / NameOf(i), &group);
        output.Write("new\r\n", 5);
        output.Commit();
    }
}

TEST(OutputGroup, HoldsEveryFileUntilCompletedThenPutsEachInPlace) {
    test::TempDir dir;
    const Lines names = OldFiles(dir, kManyFiles);
    OutputGroup group;
    CommitAll(dir, kManyFiles, group);
    EXPECT_EQ(group.Size(), static_cast<std::size_t>(kManyFiles));
    EXPECT_EQ(group.Bytes(), 5u * kManyFiles);
    EXPECT_EQ(test::ReadBytes(dir / NameOf(0)), "old\r\n");  // nothing replaced yet

    const std::vector<std::exception_ptr> failures = group.Complete();
    ASSERT_EQ(failures.size(), static_cast<std::size_t>(kManyFiles));
    for (const std::exception_ptr& failure : failures) EXPECT_FALSE(failure);
    EXPECT_EQ(dir.Names(), names);  // no temporary file left
    for (const std::string& name : names) EXPECT_EQ(test::ReadBytes(dir / name), "new\r\n");
    EXPECT_EQ(group.Size(), 0u);
    EXPECT_EQ(group.Bytes(), 0u);
}

TEST(OutputGroup, GivenUpLeavesTheOldFilesAndNoTemporary) {
    test::TempDir dir;
    const Lines names = OldFiles(dir, 3);
    {
        OutputGroup group;
        CommitAll(dir, 3, group);
        group.Sync();
    }
    EXPECT_EQ(dir.Names(), names);
    for (const std::string& name : names) EXPECT_EQ(test::ReadBytes(dir / name), "old\r\n");
}

#ifndef _WIN32
// A file that cannot be put in place fails alone: the others are replaced, its old file
// stays, its temporary file goes.
TEST(OutputGroup, OneFileThatCannotBePutInPlaceFailsAlone) {
    test::TempDir dir;
    OldFiles(dir, 3);
    OutputGroup group;
    CommitAll(dir, 3, group);
    fs::remove(dir / NameOf(1));
    fs::create_directory(dir / NameOf(1));  // a rename cannot replace a folder

    const std::vector<std::exception_ptr> failures = group.Complete();
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_FALSE(failures[0]);
    EXPECT_FALSE(failures[2]);
    ASSERT_TRUE(failures[1]);
    EXPECT_THROW(std::rethrow_exception(failures[1]), EInOutError);
    EXPECT_EQ(dir.Names(), (Lines{NameOf(0), NameOf(1), NameOf(2)}));
    EXPECT_EQ(test::ReadBytes(dir / NameOf(0)), "new\r\n");
    EXPECT_TRUE(fs::is_directory(dir / NameOf(1)));
    EXPECT_EQ(test::ReadBytes(dir / NameOf(2)), "new\r\n");
}

// A batch ended by a signal, with outputs held in its group and others being written: every
// temporary file goes, every old file stays, and the process ends by the signal.
TEST(OutputGroup, SignalRemovesEveryTemporaryOfAGroup) {
    struct Moment {
        const char* name;
        bool synced;  // between the group's sync and its renames
    };
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        for (const Moment moment : {Moment{"held", false}, Moment{"synced", true}}) {
            SCOPED_TRACE(std::string(strsignal(signal)) + ", " + moment.name);
            test::TempDir dir;
            const Lines names = OldFiles(dir, 2 * kManyFiles);
            const pid_t child = fork();
            ASSERT_NE(child, -1);
            if (child == 0) {
                InstallTemporaryCleanupOnSignals();
                OutputGroup group;
                CommitAll(dir, kManyFiles, group);
                if (moment.synced) group.Sync();
                std::vector<std::unique_ptr<OutputFile>> writing;
                for (int i = kManyFiles; i < 2 * kManyFiles; ++i) {
                    writing.push_back(std::make_unique<OutputFile>(dir / NameOf(i)));
                    writing.back()->Write("new", 3);
                }
                ::raise(signal);
                _exit(0);  // not reached
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
            EXPECT_EQ(dir.Names(), names);
            for (const std::string& name : names) EXPECT_EQ(test::ReadBytes(dir / name), "old\r\n");
        }
    }
}
#endif

}  // namespace
}  // namespace lotmend
