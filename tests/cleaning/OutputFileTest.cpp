/*
 * Runs OutputFile and TextFileWriter against real files, each test in a TempDir of its own. Lines
 * go into the writer, Flush passes on what it has buffered, and Commit puts the result under the
 * requested path. Tests that fail or stop on the way then check the folder's names and the old
 * bytes, so a leftover temporary or a half-replaced output shows. The file size limit, the signal
 * handler and the umask belong to the whole process: a change to them reaches every later write
 * until it is undone.
 */
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <string>
#include <vector>

#include "Errors.h"
#include "OutputFile.h"
#include "TestSupport.h"
#include "TextFileWriter.h"

namespace lotmend {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;
using Lines = std::vector<std::string>;

// An error may surface at any step, from opening to Commit, so callers wrap the whole call. Flush
// must come before Commit, or lines still buffered would miss the committed file. An exception
// skips Commit and destroys the writer before the file it writes to.
void WriteFile(const fs::path& path, const Lines& lines) {
    OutputFile file(path);
    TextFileWriter writer(file);
    for (const std::string& line : lines) writer.WriteLine(line);
    writer.Flush();
    file.Commit();
}

#ifndef _WIN32
// Makes every write past `bytes` of any file fail, as on a full disk, while in scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error code
        // instead.
        previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit drops. The hard limit stays, so the destructor can raise the soft
        // one again without privileges.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_;
    sighandler_t previousHandler_;
};
#endif

#ifdef _WIN32
// Asked for by its device path: a bare "NUL" is refused as a name Windows misreads.
const fs::path kNullDevice = R"(\\.\NUL)";
#else
const fs::path kNullDevice = "/dev/null";
#endif

class OutputFileTest : public ::testing::Test {
protected:
    test::TempDir dir;
    // Initialized from dir, so it must be declared after it.
    fs::path out = dir / "out.sim";
};

TEST_F(OutputFileTest, EndsEveryLineInCrLf) {
    // The last line holds a two-byte CP932 character whose second byte equals a backslash; it must
    // pass through unchanged.
    Lines lines = {"G00,03,a,", "", "B01,1,\x83\x5C,"};
    // Every short length: each is copied its own way.
    for (int length = 1; length <= 40; ++length)
        lines.push_back(std::string(length, 'a' + length % 26));
    // Enough short lines to fill the write buffer a few times over, then one line larger
    // than the buffer itself.
    for (int i = 0; i < 300000; ++i) lines.push_back("B01," + std::to_string(i) + ",P,");
    lines.push_back(std::string(3 << 20, 'x'));
    // A short line after the oversized one shows that the order holds once the buffer has been
    // bypassed or emptied.
    lines.push_back("D99,");
    WriteFile(out, lines);
    std::string expected;
    for (const std::string& line : lines) expected += line + "\r\n";
    // EXPECT_TRUE keeps a mismatch from printing megabytes of text.
    EXPECT_TRUE(ReadBytes(out) == expected);
    EXPECT_EQ(dir.Names(), Lines{"out.sim"});
}

// One table for both systems: the same situation gives the same code on each.
TEST_F(OutputFileTest, ReportsFailuresWithTheirCodeAndText) {
    // A plain file used as a folder in one case below; the system's error differs from that for a
    // missing folder, yet both give code 3.
    WriteBytes(dir / "file", "");
    const struct {
        fs::path path;
        int code;
        const char* text;
    } cases[] = {
        {"", 3, "ファイル名の指定が間違っています"},
        {dir / "missing" / "out.sim", 3, "ファイル名の指定が間違っています"},
        {dir / "file" / "out.sim", 3, "ファイル名の指定が間違っています"},
        {dir.Path(), 5, "ファイルへのアクセスが拒否されました"},
        // Under Wine too: the Linux device behind the Windows path.
        {"/dev/full", 101, "ディスクがいっぱいです"},
    };
    for (const auto& c : cases) {
        try {
            WriteFile(c.path, {"A"});
            ADD_FAILURE() << c.path << ": no error";
        } catch (const EInOutError& error) {
            EXPECT_EQ(error.Code(), c.code) << c.path;
            EXPECT_STREQ(error.what(), c.text) << c.path;
        }
    }
    EXPECT_EQ(dir.Names(), Lines{"file"});
}

#ifndef _WIN32
TEST_F(OutputFileTest, FailedWriteLeavesThePreviousFileAndNoTemporary) {
    WriteBytes(out, "previous\r\n");
    // Each line takes 9 bytes plus CR LF, so 1,100,000 bytes in all: more than the largest limit,
    // which lets part of the output through before failing.
    const Lines manyLines(100000, "B01,1,P1,");
    for (rlim_t limit : {0, 4096, 600000}) {
        FileSizeLimit full(limit);
        EXPECT_THROW(WriteFile(out, manyLines), EInOutError) << limit;
    }
    EXPECT_EQ(ReadBytes(out), "previous\r\n");
    EXPECT_EQ(dir.Names(), Lines{"out.sim"});
}
#else
TEST_F(OutputFileTest, FailedReplaceLeavesThePreviousFileAndNoTemporary) {
    WriteBytes(out, "previous\r\n");
    OutputFile file(out);
    TextFileWriter writer(file);
    writer.WriteLine("A");
    // Another program holds the file open and does not let it be deleted or replaced.
    const HANDLE holder =
        ::CreateFileW(out.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    try {
        writer.Flush();
        file.Commit();
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.what(), "ファイル \"" + out.u8string() +
                                    "\" は他のプログラムが使用中です。そのプログラムでファイルを"
                                    "閉じてから、もう一度実行してください");
    }
    ::CloseHandle(holder);
    EXPECT_EQ(ReadBytes(out), "previous\r\n");
    // Both writer and file are still alive here, so the failed Commit itself must have removed the
    // temporary, not a destructor.
    EXPECT_EQ(dir.Names(), Lines{"out.sim"});
}
#endif

// Neither Flush nor Commit runs, so leaving the scope must discard the output.
TEST_F(OutputFileTest, UnfinishedWriterLeavesNoTrace) {
    {
        OutputFile file(out);
        TextFileWriter writer(file);
        writer.WriteLine("A");
    }
    EXPECT_EQ(dir.Names(), Lines{});
}

// On POSIX a rename needs write access to the folder, not to the file replaced, so the refusal
// does not come from the rename.
TEST_F(OutputFileTest, RefusesAReadOnlyFile) {
#ifndef _WIN32
    if (::geteuid() == 0) GTEST_SKIP() << "root may write a read-only file";
#endif
    WriteBytes(out, "previous");
    fs::permissions(out, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    try {
        WriteFile(out, {"A"});
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.Code(), EInOutError::kAccessDenied);
    }
    EXPECT_EQ(ReadBytes(out), "previous");
    EXPECT_EQ(dir.Names(), Lines{"out.sim"});
}

#ifndef _WIN32
// The temporary file is readable by its owner only, whatever the old file allowed; the
// output ends with the old file's permissions, or those the umask gives a new file.
TEST_F(OutputFileTest, TemporaryIsPrivateAndOutputGetsItsFinalMode) {
    // An old file's mode returns whole: 0640 stays 0640 even under umask 077. Without one, the
    // umask cuts 0666: 027 leaves 0640.
    const struct {
        int oldMode;  // -1: no old file
        mode_t umask;
        int finalMode;
    } cases[] = {
        {0644, 022, 0644}, {0600, 022, 0600}, {0640, 077, 0640}, {0666, 000, 0666},
        {-1, 022, 0644},   {-1, 027, 0640},   {-1, 077, 0600},
    };
    for (const auto& c : cases) {
        fs::remove(out);
        if (c.oldMode >= 0) {
            WriteBytes(out, "previous");
            fs::permissions(out, static_cast<fs::perms>(c.oldMode));
        }
        const mode_t savedUmask = ::umask(c.umask);
        {
            OutputFile file(out);
            file.Write("A\r\n", 3);
            // Whatever is listed besides the output must be the temporary, which lies in the same
            // folder.
            Lines temporaries = dir.Names();
            temporaries.erase(std::remove(temporaries.begin(), temporaries.end(), "out.sim"),
                              temporaries.end());
            ASSERT_EQ(temporaries.size(), 1u);
            // The row with umask 000 proves that the mode is set explicitly and not left over from
            // the umask.
            EXPECT_EQ(fs::status(dir / temporaries[0]).permissions(), fs::perms(0600));
            file.Commit();
        }
        ::umask(savedUmask);
        EXPECT_EQ(ReadBytes(out), "A\r\n");
        EXPECT_EQ(fs::status(out).permissions(), static_cast<fs::perms>(c.finalMode))
            << std::oct << c.oldMode << " " << c.umask;
        EXPECT_EQ(dir.Names(), Lines{"out.sim"});
    }
}

// Renaming onto the link's own path would replace the link with a plain file and leave its target
// old.
TEST_F(OutputFileTest, ReplacesTheTargetOfALink) {
    fs::create_directory(dir / "real");
    WriteBytes(dir / "real" / "target.sim", "previous");
    fs::create_symlink("real/target.sim", out);
    WriteFile(out, {"A"});
    EXPECT_TRUE(fs::is_symlink(out));
    EXPECT_EQ(ReadBytes(dir / "real" / "target.sim"), "A\r\n");
    EXPECT_EQ(dir.Names(), (Lines{"out.sim", "real"}));
}

#endif

#ifdef _WIN32
// Read-only files are refused (RefusesAReadOnlyFile); the other attributes stay.
TEST_F(OutputFileTest, ReplacesAFileKeepingItsAttributes) {
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    const DWORD cases[] = {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_HIDDEN,
                           FILE_ATTRIBUTE_SYSTEM, FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_NORMAL};
    for (DWORD attributes : cases) {
        fs::remove(out);
        WriteBytes(out, "previous");
        ASSERT_TRUE(::SetFileAttributesW(out.c_str(), attributes));
        // Read back rather than taken from the table: FILE_ATTRIBUTE_NORMAL has none of the kept
        // bits, so it gives 0. Windows marks new files as archive, so rows without that bit show
        // that it is cleared again.
        const DWORD before = ::GetFileAttributesW(out.c_str()) & kept;
        WriteFile(out, {"A"});
        EXPECT_EQ(ReadBytes(out), "A\r\n");
        EXPECT_EQ(::GetFileAttributesW(out.c_str()) & kept, before) << attributes;
        ::SetFileAttributesW(out.c_str(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(dir.Names(), Lines{"out.sim"}) << attributes;
    }
}
#endif

TEST_F(OutputFileTest, WritesADeviceDirectly) {
    WriteFile(kNullDevice, {"A"});
#ifndef _WIN32
    // A temporary renamed over the device would have left a regular file here.
    EXPECT_TRUE(fs::is_character_file(kNullDevice));
#endif
}

TEST_F(OutputFileTest, TakesPathsLongerThan259Bytes) {
    fs::path folder = dir.Path();
    // Three names of 100 characters with their separators add 303 bytes, while each name stays
    // below the usual limit of 255 for one component.
    for (int i = 0; i < 3; ++i) folder /= std::string(100, 'a' + i);
    fs::create_directories(folder);
    const fs::path longPath = folder / fs::u8path("出力.sim");
    ASSERT_GT(longPath.u8string().size(), 300u);
    WriteFile(longPath, {"A"});
    EXPECT_EQ(ReadBytes(longPath), "A\r\n");
}

}  // namespace
}  // namespace lotmend
