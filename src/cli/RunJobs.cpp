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
#include "OutputIfChanged.h"
#include "ReportText.h"
#include "SecondProcess.h"
#include "StandardStreams.h"
#include "TerminalText.h"

using lotmend::messages::Format;
using lotmend::messages::Translate;

namespace {

constexpr int kExitFailure = 1;

std::unique_ptr<lotmend::ByteSink> OutputFor(const Job& job, HeldOutputs& held) {
    switch (job.output) {
        case Job::Output::kFile:
            return held.OutputFile(job);
        case Job::Output::kStandardOutput:
            return std::make_unique<StandardOutput>();
        case Job::Output::kNone:
            break;
    }
    return std::make_unique<NoOutput>();
}

// Cleans one file with the run every face makes: the input is read (and counted) before the
// output is made. Returns what cleaning changes in the file's bytes.
lotmend::FileChanges Clean(const Job& job, ConsoleHost& host, HeldOutputs& held) {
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
    choice.warnings = !check;
    // The two-file form keeps its closing message, which scripts wait for as the window's
    // users do; in a batch the exit status tells, and a quiet one prints nothing on success.
    choice.closingMessage = !check && !(batch && options.quiet);
    choice.report = options.report;
    // A check, a report, and a file in place that may be left alone need the removed lines.
    choice.countRemoved = options.report || check || options.mode == Options::Mode::kInPlace;
    choice.named = batch;
    return choice;
}

// Whether the later half of the batch may run in a second process: its text is kept back
// until the end, so only a run that prints little may (quiet, no report, no status line),
// and only when no job reads another's output.
bool SplitPays(const Options& options, const std::vector<Job>& jobs,
               const std::vector<bool>& readsAnotherOutput, const Console& console) {
    if (options.mode == Options::Mode::kPair || jobs.size() < 2 || options.report ||
        !(options.quiet || options.mode == Options::Mode::kCheck) || console.CanShowStatus())
        return false;
    const auto usesStandardStream = [](const Job& job) {
        return job.standardInput || job.output == Job::Output::kStandardOutput;
    };
    return std::none_of(jobs.begin(), jobs.end(), usesStandardStream) &&
           std::none_of(readsAnotherOutput.begin(), readsAnotherOutput.end(),
                        [](bool reads) { return reads; });
}

// Runs the jobs [from, to). Returns whether any failed or, for a check, would change.
bool RunPart(const Options& options, const std::vector<Job>& jobs,
             const std::vector<bool>& readsAnotherOutput, std::size_t from, std::size_t to,
             Console& console, std::FILE* log) {
    const bool check = options.mode == Options::Mode::kCheck;
    // The sizes cost a look at every file: only taken when they are shown.
    BatchProgress progress(
        console, console.CanShowStatus() ? InputSizes(jobs) : std::vector<std::uintmax_t>());
    ConsoleHost host(console, log, ChoiceFor(options), &progress);
    HeldOutputs held(console, host, ErrorLine);
    bool failed = false;
    for (std::size_t i = from; i < to; ++i) {
        const Job& job = jobs[i];
        held.BeforeJob(readsAnotherOutput[i]);
        progress.StartFile(i);
        host.StartFile(job.name);
        lotmend::FileChanges changes;
        try {
            changes = Clean(job, host, held);
        } catch (const std::exception& error) {
            host.Flush();  // the log so far comes before the error
            std::fflush(log);
            console.Write(stderr, ErrorLine(job, error));
            failed = true;
            continue;
        }
        if (options.report)
            host.AddLine(FileSummary(job.name, host.Parcels(), host.RemovedLines()));
        if (check) {
            const std::string verdict = ChangeVerdict(job.name, changes);
            if (!verdict.empty()) host.AddLine(verdict);
            failed |= !verdict.empty();
        }
        host.Flush();
        failed |= held.AfterJob(job);
    }
    failed |= held.Complete();
    return failed;
}

}  // namespace

int RunJobs(const Options& options, const std::vector<Job>& jobs) {
    // The log goes where the cleaned bytes do not.
    std::FILE* log = jobs.front().output == Job::Output::kStandardOutput ? stderr : stdout;

    Console console;
    // A file replaced without all of its owner, access list or attributes: a line says so.
    lotmend::SetNoticeHandler([&console](const std::string& text) {
        console.Write(stderr, "lotmend-clean: " +
                                  lotmend::presentation::VisibleControls(
                                      text, lotmend::presentation::LineBreaks::kEscaped) +
                                  "\n");
    });
    const std::vector<bool> readsAnotherOutput = InputsWrittenByOtherJobs(jobs);
    // A batch of many small files spends much of its time in the system's file calls, which
    // a second process makes beside the first on another core.
    SecondProcess second;
    std::size_t from = 0;
    std::size_t to = jobs.size();
    if (SplitPays(options, jobs, readsAnotherOutput, console) && second.Start()) {
        if (second.InCopy()) {
            from = jobs.size() / 2;
            console.Defer();
        } else {
            to = jobs.size() / 2;
        }
    }
    bool failed = RunPart(options, jobs, readsAnotherOutput, from, to, console, log);
    if (second.InCopy()) {
        second.AwaitTurn();
        console.WriteDeferred();
    }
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
    if (second.Started() && !second.InCopy()) failed |= second.Finish() != 0;
    lotmend::SetNoticeHandler(nullptr);
    return failed ? kExitFailure : 0;
}
