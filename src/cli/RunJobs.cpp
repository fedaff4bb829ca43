#include "RunJobs.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>

#include "BatchProgress.h"
#include "CleaningRun.h"
#include "Console.h"
#include "ConsoleHost.h"
#include "ErrorBoxText.h"
#include "Errors.h"
#include "HeldOutputs.h"
#include "InputFile.h"
#include "Messages.h"
#include "OutputFile.h"
#include "OutputIfChanged.h"
#include "ReportText.h"
#include "StandardStreams.h"
#include "TerminalText.h"

using lotmend::messages::Format;
using lotmend::messages::Translate;

namespace {

constexpr int kExitFailure = 1;

// A batch's files wait for the disk together (see HeldOutputs); the one file of the two-file
// form is synced alone, with no wait for any other file.
std::unique_ptr<lotmend::ByteSink> OutputFor(const Job& job, HeldOutputs* held) {
    switch (job.output) {
        case Job::Output::kFile:
            if (held) return held->OutputFile(job);
            return std::make_unique<lotmend::OutputFile>(job.outputPath);
        case Job::Output::kStandardOutput:
            return std::make_unique<StandardOutput>();
        case Job::Output::kNone:
            break;
    }
    return std::make_unique<NoOutput>();
}

// Cleans one file with the run every face makes: the input is read (and counted) before the
// output is made. Returns what cleaning changes in the file's bytes.
lotmend::FileChanges Clean(const Job& job, ConsoleHost& host, HeldOutputs* held) {
    const auto changes = [&] { return ChangesOf(host.Shape(), host.Lines(), host.RemovedLines()); };
    const auto openInput = [&]() -> std::unique_ptr<lotmend::ByteSource> {
        if (job.standardInput) return std::make_unique<StandardInput>();
        return std::make_unique<lotmend::InputFile>(job.input);
    };
    const auto makeOutput = [&]() -> std::unique_ptr<lotmend::ByteSink> {
        std::unique_ptr<lotmend::ByteSink> output = OutputFor(job, held);
        if (!job.leaveUnchanged) return output;
        return std::make_unique<lotmend::OutputIfChanged>(std::move(output), [&] {
            if (changes().Any()) return false;
            host.FileLeftAlone();
            return true;
        });
    };
    lotmend::CleanSima(openInput, makeOutput, host);
    return changes();
}

// The line that tells a job's error, naming the file it is about: the output's errors are
// EInOutError, any other is the input's.
std::string ErrorLine(const Job& job, const std::exception& error) {
    const bool output = dynamic_cast<const lotmend::EInOutError*>(&error) != nullptr;
    // The error's text may name the file too: its line breaks must not end the line.
    return "lotmend-clean: " + (output ? job.outputName : job.name) + ": " +
           lotmend::presentation::VisibleControls(lotmend::presentation::ErrorBoxText(error),
                                                  lotmend::presentation::LineBreaks::kEscaped) +
           "\n";
}

bool IsDiskFull(const std::exception& error) {
    const auto* output = dynamic_cast<const lotmend::EInOutError*>(&error);
    return output && output->Code() == lotmend::EInOutError::kDiskFull;
}

std::vector<std::uintmax_t> InputSizes(const std::vector<Job>& jobs) {
    std::vector<std::uintmax_t> sizes;
    for (const Job& job : jobs) {
        std::error_code error;
        const std::uintmax_t size =
            job.standardInput ? 0 : std::filesystem::file_size(job.input, error);
        sizes.push_back(error ? 0 : size);
    }
    return sizes;
}

ConsoleHost::Choice ChoiceFor(const Options& options) {
    const bool check = options.mode == Options::Mode::kCheck;
    const bool batch = options.mode != Options::Mode::kPair;
    ConsoleHost::Choice choice;
    choice.parcelLines = !options.quiet && !check;
    // The two-file form keeps its closing message, which scripts wait for as the window's
    // users do; in a batch the exit status tells, and a quiet one prints nothing on success.
    choice.closingMessage = !check && !(batch && options.quiet);
    choice.report = options.report;
    // A check, a report, and a file in place that may be left alone need the removed lines.
    choice.countRemoved = options.report || check || options.mode == Options::Mode::kInPlace;
    choice.named = batch;
    return choice;
}

}  // namespace

int RunJobs(const Options& options, const std::vector<Job>& jobs) {
    // The log goes where the cleaned bytes do not.
    std::FILE* log = jobs.front().output == Job::Output::kStandardOutput ? stderr : stdout;
    const bool check = options.mode == Options::Mode::kCheck;

    Console console;
    // A file replaced without all of its owner, access list or attributes: a line says so.
    lotmend::SetNoticeHandler([&console](const std::string& text) {
        console.Write(stderr, "lotmend-clean: " +
                                  lotmend::presentation::VisibleControls(
                                      text, lotmend::presentation::LineBreaks::kEscaped) +
                                  "\n");
    });
    // The sizes cost a look at every file: only taken when they are shown.
    BatchProgress progress(
        console, console.CanShowStatus() ? InputSizes(jobs) : std::vector<std::uintmax_t>());
    ConsoleHost host(console, log, ChoiceFor(options), &progress);
    // Cleans one file and tells it; returns whether it failed.
    const auto runJob = [&](const Job& job, HeldOutputs* held) {
        bool failed = false;
        lotmend::FileChanges changes;
        for (;;) {
            host.StartFile(job.name);
            try {
                changes = Clean(job, host, held);
                break;
            } catch (const std::exception& error) {
                // The room this file needs may be taken by the temporary files of those that
                // wait: they go in place first, and the file is tried again on its own.
                if (held && held->Holding() && IsDiskFull(error)) {
                    host.DropPending();
                    failed |= held->Complete();
                    continue;
                }
                host.Flush();  // the log so far comes before the error
                std::fflush(log);
                console.Write(stderr, ErrorLine(job, error));
                return true;
            }
        }
        if (options.report)
            host.AddLine(FileSummary(job.name, host.Parcels(), host.RemovedLines()));
        if (check) {
            const std::string verdict = ChangeVerdict(job.name, changes);
            if (!verdict.empty()) host.AddLine(verdict);
            failed |= !verdict.empty();
        }
        host.Flush();
        return failed;
    };
    HeldOutputs held(console, host, ErrorLine,
                     [&](const Job& job) { return runJob(job, nullptr); });
    HeldOutputs* const grouped = options.mode == Options::Mode::kPair ? nullptr : &held;
    bool failed = false;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        progress.StartFile(i);
        failed |= runJob(jobs[i], grouped);
        failed |= held.AfterJob(jobs[i]);
    }
    failed |= held.Complete();
    console.ClearStatus();
    // A failed write of a large piece leaves nothing for fflush to fail on; the stream's error
    // flag remembers it.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        console.Write(stderr, "lotmend-clean: " +
                                  Format(Translate("cannot write to standard output: %s"),
                                         {std::strerror(errno)}) +
                                  "\n");
        failed = true;
    }
    lotmend::SetNoticeHandler(nullptr);
    return failed ? kExitFailure : 0;
}
