// Whatever goes wrong, a run either writes the complete cleaned file or leaves the output
// path as it was, says why, and leaves no temporary file behind.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CleaningRun.h"
#include "CloseFault.h"
#include "Errors.h"
#include "RecordingHost.h"
#include "FixedTexts.h"
#include "TestSupport.h"

namespace lotmend {
namespace {

using messages::kCleaningFinishedMessage;

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;
using Lines = std::vector<std::string>;

// Every file and folder under `root` with its content, so that any change, any file
// added (a temporary left behind) or removed shows.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = entry.path().lexically_relative(root).string();
        entries[name] = entry.is_directory() ? "<folder>" : ReadBytes(entry.path());
    }
    return entries;
}

class CleaningFaultsTest : public ::testing::Test {
protected:
    CleaningFaultsTest() {
        WriteBytes(in, "D00,1\nA\nB\nA\nD99\n");
        WriteBytes(out, "previous\r\n");
        fs::create_directory(dir / "folder");
        WriteBytes(dir / "folder" / "inside.sim", "inside\r\n");
        fs::create_directory_symlink("folder", dir / "folder-link");
    }

    test::TempDir dir;
    fs::path in = dir / "in.sim";
    fs::path out = dir / "out.sim";
    test::RecordingHost host;
};

TEST_F(CleaningFaultsTest, FailedRunSaysWhyAndChangesNothing) {
    const fs::path folder = dir / "folder";
    const struct {
        const char* name;
        fs::path input;
        fs::path output;
        std::string error;
        int closeError;  // reported by closing the output, 0 for none
    } cases[] = {
        {"input missing", dir / "missing.sim", out,
         "ファイル \"" + (dir / "missing.sim").string() +
             "\". No such file or directory は開けません",
         0},
        {"input a folder", folder, out,
         "ファイル \"" + folder.string() + "\". Is a directory は開けません", 0},
        {"output a folder", in, folder, "ファイルへのアクセスが拒否されました", 0},
        {"output a link to a folder", in, dir / "folder-link",
         "ファイルへのアクセスが拒否されました", 0},
        {"disk full at close, output existed", in, out, "ディスクがいっぱいです", ENOSPC},
        {"disk full at close, new output", in, dir / "new.sim", "ディスクがいっぱいです", ENOSPC},
        {"device error at close", in, out, "I/O エラー (29)", EIO},
    };
    const auto before = Snapshot(dir.Path());
    for (const auto& c : cases) {
        try {
            std::optional<test::FailingCloses> failingCloses;
            if (c.closeError != 0) failingCloses.emplace(c.closeError);
            CleanSimaFile(c.input, c.output, host);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const Exception& error) {
            EXPECT_EQ(error.what(), c.error) << c.name;
        }
        EXPECT_EQ(Snapshot(dir.Path()), before) << c.name;
        EXPECT_TRUE(host.messages.empty()) << c.name;
    }
}

TEST_F(CleaningFaultsTest, OddInputsAreWrittenInFull) {
    const std::string longLine(64 << 20, 'x');  // far beyond every buffer, without a break
    const struct {
        const char* name;
        std::string input;
        std::string output;
    } cases[] = {
        {"only line breaks", "\r\n\n\r\r", "\r\n\r\n\r\n\r\n"},
        {"only NUL bytes", std::string(3, '\0'), ""},
        {"one 64 MiB line", longLine, longLine + "\r\n"},
    };
    const Lines names = dir.Names();
    for (const auto& c : cases) {
        WriteBytes(in, c.input);
        host.messages.clear();
        CleanSimaFile(in, out, host);
        EXPECT_TRUE(ReadBytes(out) == c.output) << c.name;
        EXPECT_EQ(host.messages, Lines{kCleaningFinishedMessage}) << c.name;
        EXPECT_EQ(dir.Names(), names) << c.name;
    }
}

TEST_F(CleaningFaultsTest, InputNamedAnotherWayAsOutputGetsItsCleanedCopy) {
    const std::string original = ReadBytes(in);
    const std::string cleaned = "D00,1\r\nA\r\nB\r\nD99\r\n";
    fs::create_symlink("in.sim", dir / "in-link.sim");
    fs::create_hard_link(in, dir / "in-hard.sim");
    const struct {
        const char* name;
        fs::path output;
        std::string inputAfter;
    } cases[] = {
        {"another path", dir / "folder" / ".." / "." / "in.sim", cleaned},
        {"a symbolic link", dir / "in-link.sim", cleaned},
        // A new file takes the hard link's name; the input keeps its content.
        {"a hard link", dir / "in-hard.sim", original},
    };
    const Lines names = dir.Names();
    for (const auto& c : cases) {
        WriteBytes(in, original);
        CleanSimaFile(in, c.output, host);
        EXPECT_EQ(ReadBytes(c.output), cleaned) << c.name;
        EXPECT_EQ(ReadBytes(in), c.inputAfter) << c.name;
        EXPECT_TRUE(fs::is_symlink(dir / "in-link.sim")) << c.name;
        EXPECT_EQ(dir.Names(), names) << c.name;
    }
}

// Changes the input file when the first parcel opens, as another program might meanwhile:
// at the first read only, or at every one.
class ChangingHost final : public test::RecordingHost {
public:
    ChangingHost(std::function<void()> change, bool everyRead)
        : change_(std::move(change)), everyRead_(everyRead) {}
    int changes = 0;

    void AddLogLine(const std::string& text) override {
        RecordingHost::AddLogLine(text);
        if (log.size() > 1 || (changes > 0 && !everyRead_)) return;
        ++changes;
        change_();
    }

private:
    std::function<void()> change_;
    bool everyRead_;
};

// The input is read twice, to count its lines and to clean them: a file cut short under the
// run would lose lines, a rewritten one would give a mix of old and new lines. What was read
// is dropped before the output is touched, and the file read again from its start: the
// output is the cleaned copy of the file as the other program left it. A file that changes at
// every read is refused after a few, and the output is left as it was.
TEST_F(CleaningFaultsTest, InputChangedDuringTheRunIsReadAgain) {
    // Megabytes of points after the first parcel opens, read after the change.
    std::string bytes = "D00,1,first\r\n";
    for (int i = 0; i < 200000; ++i) bytes += "A01," + std::to_string(i) + ",P,\r\n";
    bytes += "D99\r\n";
    const auto rewrite = [&] {
        std::fstream(in, std::ios::in | std::ios::out | std::ios::binary).seekp(100) << "XXXX";
        // The clock that stamps the file may not have ticked since the run opened it; a
        // program that writes longer would have moved the time.
        fs::last_write_time(in, fs::last_write_time(in) - std::chrono::hours(1));
    };
    const struct {
        const char* name;
        std::function<void()> change;
        bool everyRead;
    } cases[] = {
        {"cut short", [&] { fs::resize_file(in, 100); }, false},
        {"emptied", [&] { fs::resize_file(in, 0); }, false},
        {"rewritten with the same size", rewrite, false},
        {"appended to at every read", [&] { test::AppendBytes(in, "A01,x,P,\r\n"); }, true},
    };
    // A small file too, which is read once and held: it is checked all the same.
    const std::string small = "D00,1,first\r\nA01,1,P,\r\nD99\r\n" + std::string(200, ' ');
    const Lines names = dir.Names();
    for (const auto& c : cases)
        for (const std::string* text : {static_cast<const std::string*>(&bytes), &small}) {
            SCOPED_TRACE(std::string(c.name) + (text == &small ? ", small file" : ", large file"));
            WriteBytes(in, *text);
            WriteBytes(out, "previous\r\n");
            ChangingHost changing(c.change, c.everyRead);
            try {
                CleanSimaFile(in, out, changing);
                EXPECT_FALSE(c.everyRead) << "no error";
                EXPECT_EQ(changing.changes, 1);
                test::RecordingHost reference;
                CleanSimaFile(in, dir / "reference.sim", reference);
                EXPECT_EQ(ReadBytes(out), ReadBytes(dir / "reference.sim"));
                EXPECT_EQ(changing.log, reference.log);  // the first read's lines are gone
                EXPECT_EQ(changing.messages, reference.messages);
                fs::remove(dir / "reference.sim");
            } catch (const EFOpenError& error) {
                EXPECT_TRUE(c.everyRead) << error.what();
                EXPECT_EQ(changing.changes, 3);
                EXPECT_EQ(error.what(), "ファイル \"" + in.string() +
                                            "\" は処理中に他のプログラムによって変更されました。"
                                            "もう一度実行してください");
                EXPECT_EQ(ReadBytes(out), "previous\r\n");
                EXPECT_TRUE(changing.messages.empty());
            }
            EXPECT_EQ(dir.Names(), names);
        }
}

}  // namespace
}  // namespace lotmend
