#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#endif

#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "Errors.h"
#include "OutputFile.h"
#include "TemporaryFiles.h"
#include "TestSupport.h"

namespace lotmend {
namespace {

using Lines = std::vector<std::string>;

// What a signal handler does before the process ends: every output being written loses its
// temporary file, and only those.
TEST(TemporaryFiles, RemovesTheTemporaryFilesOfOutputsBeingWritten) {
    test::TempDir dir;
    {
        OutputFile done(dir / "done.sim");
        done.Write("A\r\n", 3);
        done.Commit();
    }
    {
        OutputFile failed(dir / "failed.sim");  // discarded: its record goes with it
    }
    OutputFile first(dir / "first.sim");
    OutputFile second(dir / "second.sim");
    first.Write("B\r\n", 3);
    ASSERT_EQ(dir.Names().size(), 3u);
    RemoveTemporaryFilesNow();
#ifndef _WIN32  // Windows removes a file still open once it is closed
    EXPECT_EQ(dir.Names(), Lines{"done.sim"});
#endif
    EXPECT_THROW(first.Commit(), EInOutError);
    EXPECT_EQ(test::ReadBytes(dir / "done.sim"), "A\r\n");
}

#ifndef _WIN32
// A signal that comes while a temporary file is created waits until the file is recorded,
// then removes it: it is not left behind. Whether raised on the thread that creates it, or
// sent to the process, which has another thread that takes signals (as the Qt window has).
TEST(TemporaryFiles, SignalDuringACreationWaitsForTheRecord) {
    for (const bool toTheProcess : {false, true}) {
        SCOPED_TRACE(toTheProcess ? "sent to the process" : "raised on the creating thread");
        test::TempDir dir;
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            InstallTemporaryCleanupOnSignals();
            std::thread([] {
                for (;;) ::pause();
            }).detach();
            std::optional<TemporaryFileRecord> record;
            {
                const TemporaryFileCreation creation;
                const TemporaryFileCreation nested;  // as a caller's around OutputFile's own
                test::WriteBytes(dir / ".temporary", "");
                if (toTheProcess) {
                    ::kill(::getpid(), SIGTERM);
                    // Time for the other thread to take the signal.
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                } else {
                    ::raise(SIGTERM);
                }
                test::WriteBytes(dir / "reached", "");
                record.emplace(dir / ".temporary");
            }
            _exit(0);  // not reached: the signal comes once the creation ends
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
        EXPECT_EQ(dir.Names(), Lines{"reached"});
    }
}

// A temporary file whose path passes the system's limit (PATH_MAX), beside a target whose
// path does not, is made, put in place and removed through its folder: a signal removes it
// too.
TEST(TemporaryFiles, ASignalRemovesATemporaryFileWhosePathIsTooLongForTheSystem) {
    test::TempDir dir;
    std::filesystem::path folder = dir.Path();
    while (folder.native().size() < PATH_MAX - 120) folder /= std::string(100, 'd');
    folder /= std::string(PATH_MAX - 10 - folder.native().size() - 1, 'e');
    std::filesystem::create_directories(folder);
    const std::filesystem::path target = folder / "out.sim";
    ASSERT_LT(target.native().size(), std::size_t{PATH_MAX});
    ASSERT_GT(TemporaryPathBeside(target).native().size(), std::size_t{PATH_MAX});
    for (const bool signalled : {false, true}) {
        SCOPED_TRACE(signalled ? "ended by SIGTERM" : "committed");
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            ::signal(SIGTERM, SIG_DFL);
            InstallTemporaryCleanupOnSignals();
            OutputFile output(target);
            output.Write("A\r\n", 3);
            if (signalled) ::raise(SIGTERM);
            output.Commit();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        Lines names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, signalled ? Lines{} : Lines{"out.sim"});
        if (signalled)
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
        else
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        std::filesystem::remove(target);
    }
}

// Each signal that would end the process removes the output's temporary file and then ends
// it as that signal does; one that was ignored when the process started stays ignored, and
// the output is completed.
TEST(TemporaryFiles, EveryEndingSignalRemovesTheTemporaryFileUnlessIgnored) {
    const int signals[] = {SIGHUP,  SIGINT,    SIGPIPE, SIGQUIT, SIGTERM, SIGALRM, SIGIO,
                           SIGPROF, SIGVTALRM, SIGXCPU, SIGXFSZ, SIGUSR1, SIGUSR2};
    for (const int signal : signals) {
        for (const bool ignored : {false, true}) {
            SCOPED_TRACE(std::string(strsignal(signal)) + (ignored ? ", ignored" : ""));
            test::TempDir dir;
            const pid_t child = fork();
            ASSERT_NE(child, -1);
            if (child == 0) {
                const rlimit noCore = {0, 0};  // the signals that dump a core leave none here
                ::setrlimit(RLIMIT_CORE, &noCore);
                ::signal(signal, ignored ? SIG_IGN : SIG_DFL);
                InstallTemporaryCleanupOnSignals();
                OutputFile output(dir / "out.sim");
                output.Write("A\r\n", 3);
                ::raise(signal);
                output.Commit();
                _exit(0);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            if (ignored) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
                EXPECT_EQ(dir.Names(), Lines{"out.sim"});
            } else {
                EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
                EXPECT_EQ(dir.Names(), Lines{});
            }
        }
    }
}
#endif

}  // namespace
}  // namespace lotmend
