#include "RunJobs.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>

#include "BatchProgress.h"
#include "BreakWatch.h"
#include "CleaningRun.h"
#include "Console.h"
#include "ConsoleHost.h"
#include "ErrorBoxText.h"
#include "Errors.h"
#include "InputFile.h"
#include "OutputFile.h"
#include "ReportText.h"
#include "StandardStreams.h"

namespace {

constexpr int kExitFailure = 1;

std::unique_ptr<lotmend::ByteSink> OutputFor(const Job& job) {
    switch (job.output) {
        case Job::Output::kFile:
            return std::make_unique<lotmend::OutputFile>(job.outputPath);
        case Job::Output::kStandardOutput:
            return std::make_unique<StandardOutput>();
        case Job::Output::kNone:
            break;
    }
    return std::make_unique<NoOutput>();
}

// Cleans one file as the window does: the input is read (and counted) before the output is
// made. With `shape`, notes what the input's bytes look like; returns its line count.
std::size_t Clean(const Job& job, ConsoleHost& host, TextShape* shape) {
    std::unique_ptr<lotmend::ByteSource> source;
    if (job.standardInput)
        source = std::make_unique<StandardInput>();
    else
        source = std::make_unique<lotmend::InputFile>(job.input);
    if (shape) source = std::make_unique<BreakWatch>(std::move(source), *shape);
    lotmend::LineSource lines(std::move(source));
    const std::unique_ptr<lotmend::ByteSink> output = OutputFor(job);
    lotmend::CleanSimaLines(lines, *output, host);
    return lines.Count();
}

// The file an error is about: the output's errors are EInOutError, any other is the input's.
const std::string& FileAtFault(const Job& job, const std::exception& error) {
    return dynamic_cast<const lotmend::EInOutError*>(&error) ? job.outputName : job.name;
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

}  // namespace

int RunJobs(const Options& options, const std::vector<Job>& jobs) {
    const bool check = options.mode == Options::Mode::kCheck;
    const bool named = options.mode != Options::Mode::kPair;
    ConsoleHost::Choice choice;
    choice.parcelLines = !options.quiet && !check;
    choice.warnings = !check;
    // The two-file form keeps its closing message, which scripts wait for as the window's
    // users do; in a batch the exit status tells, and a quiet one prints nothing on success.
    choice.closingMessage = !check && !(named && options.quiet);
    choice.report = options.report;
    choice.countRemoved = options.report || check;
    choice.named = named;
    // The log goes where the cleaned bytes do not.
    std::FILE* log = jobs.front().output == Job::Output::kStandardOutput ? stderr : stdout;

    Console console;
    // The sizes cost a look at every file: only taken when they are shown.
    BatchProgress progress(
        console, console.CanShowStatus() ? InputSizes(jobs) : std::vector<std::uintmax_t>());
    ConsoleHost host(console, log, choice, &progress);
    bool failed = false;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const Job& job = jobs[i];
        progress.StartFile(i);
        host.StartFile(job.name);
        TextShape shape;
        std::size_t lines;
        try {
            lines = Clean(job, host, check ? &shape : nullptr);
        } catch (const std::exception& error) {
            host.Flush();  // the log so far comes before the error
            std::fflush(log);
            console.Write(stderr, "lotmend-clean: " + FileAtFault(job, error) + ": " +
                                      lotmend::form::ErrorBoxText(error) + "\n");
            failed = true;
            continue;
        }
        if (options.report)
            host.AddLine(FileSummary(job.name, host.Parcels(), host.RemovedLines()));
        if (check) {
            const std::string verdict =
                ChangeVerdict(job.name, host.RemovedLines(), shape.crLfBreaks != lines, shape.nul);
            if (!verdict.empty()) host.AddLine(verdict);
            failed |= !verdict.empty();
        }
        host.Flush();
    }
    console.ClearStatus();
    // A failed write of a large piece leaves nothing for fflush to fail on; the stream's error
    // flag remembers it.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        console.Write(stderr, std::string("lotmend-clean: cannot write to standard output: ") +
                                  std::strerror(errno) + "\n");
        return kExitFailure;
    }
    return failed ? kExitFailure : 0;
}
