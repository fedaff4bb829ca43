#include "RunJobs.h"

#include <exception>
#include <map>
#include <memory>

#include "BatchProgress.h"
#include "Console.h"
#include "ConsoleHost.h"
#include "NativeConsole.h"
#include "EndingNote.h"
#include "ErrorText.h"
#include "FilesRun.h"
#include "HtmlPage.h"
#include "Format.h"
#include "Messages.h"
#include "ReportPage.h"
#include "ReportText.h"
#include "RunReport.h"
#include "StandardStreams.h"
#include "TemporaryFiles.h"
#include "TerminalText.h"
#include "Tuning.h"

using lotmend::messages::Format;
using lotmend::messages::Translate;
using lotmend::presentation::QuotedFileName;
namespace fs = std::filesystem;
namespace run = lotmend::run;

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Arguments are UTF-8 on Windows, the system's bytes elsewhere.
fs::path PathOf(const std::string& arg) { return fs::u8path(arg); }

run::Request RequestOf(const Options& options) {
    run::Request request;
    for (const std::string& file : options.files) request.inputs.push_back(PathOf(file));
    request.standardStreams = true;
    switch (options.mode) {
        case Options::Mode::kPair:
            request.mode = run::Request::Mode::kPair;
            request.output = request.inputs.back();
            request.inputs.pop_back();
            break;
        case Options::Mode::kInPlace:
            request.mode = run::Request::Mode::kInPlace;
            break;
        case Options::Mode::kOutputDir:
            request.mode = run::Request::Mode::kIntoFolder;
            request.output = PathOf(options.outputDir);
            break;
        case Options::Mode::kCheck:
            request.mode = run::Request::Mode::kCheck;
            break;
    }
    return request;
}

std::string Name(const fs::path& path) { return QuotedFileName(path.u8string()); }

std::string RefusalText(const run::Refusal& refusal, const Options& options) {
    switch (refusal.kind) {
        case run::Refusal::Kind::kSameNames:
            return Format(Translate("%1$s and %2$s would both be written to %3$s"),
                          {Name(refusal.first), Name(refusal.second), Name(refusal.output)});
        case run::Refusal::Kind::kInputMissing:  // not asked for here
        case run::Refusal::Kind::kFolderNeeded:
        case run::Refusal::Kind::kFolderMissing:
            break;
    }
    return Format(Translate("%s: no such folder"), {QuotedFileName(options.outputDir)});
}

// The page of --html, once every file is done; false, with the error told, when it cannot be
// written.
bool WritePage(const std::string& path, const lotmend::report::RunReport& report,
               Console& console) {
    try {
        lotmend::report::WriteReportPage(PathOf(path), report.Page());
        return true;
    } catch (const std::exception& error) {
        console.Write(stderr, "lotmend-clean: " + QuotedFileName(path) + ": " +
                                  lotmend::presentation::VisibleControls(
                                      lotmend::presentation::ErrorText(error),
                                      lotmend::presentation::LineBreaks::kEscaped) +
                                  "\n");
        return false;
    }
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
    choice.countRemoved = options.report || check;
    choice.named = batch;
    return choice;
}

// The run on a console: each file's log as it runs, then the line that tells its outcome.
// A file whose output waits to be put in place with others has its outcome later: what the
// console shows of the files after it is held until then, so that every file's lines stay
// together and in order.
class ConsoleFace final : public run::RunFace {
public:
    ConsoleFace(const Options& options, const run::Plan& plan, Console& console, std::FILE* log)
        : options_(options),
          plan_(plan),
          console_(console),
          // The sizes cost a look at every file: only taken when they are shown.
          progress_(console, console.CanShowStatus() ? run::InputSizes(plan)
                                                     : std::vector<std::uintmax_t>()),
          host_(console, log, ChoiceFor(options), &progress_) {
        for (const run::PlannedFile& file : plan.files) {
            names_.push_back(file.standardInput ? std::string("-") : Name(file.input));
            outputNames_.push_back(Name(file.outputPath));
        }
    }

    bool Failed() const { return failed_; }
    bool Refused() const { return refused_; }

    bool Ask(const run::Question& question) override {
        switch (question.kind) {
            case run::Question::Kind::kReplaceOriginals:
                // -i says so; -o DIR never means the files' own folder.
                Usage(Format(Translate("%1$s: the copy would replace the file itself (%2$s is "
                                       "its own folder); use -i to clean it in place"),
                             {Name(question.input), QuotedFileName(options_.outputDir)}));
                return false;
            case run::Question::Kind::kReplaceFile:
                return AskToReplace(question.path);
            case run::Question::Kind::kReplaceInFolder:  // -o DIR writes there, as cp does
            case run::Question::Kind::kWriteToOther:     // a device or a pipe named as the output
                return true;
        }
        return false;
    }

    lotmend::CleaningHost& FileBegins(std::size_t index) override {
        progress_.StartFile(index);
        host_.DropPending();  // of a try that did not end
        host_.StartFile(names_[index]);
        return host_;
    }

    void FileRan(std::size_t index) override {
        // The lines logged are the file's, whatever becomes of its output, and come before
        // anything told on the other stream.
        host_.Flush();
        std::fflush(host_.Stream());
        console_.Hold();
        marks_[index] = console_.Held();
        counts_[index] = {host_.Parcels(), host_.RemovedLines()};
    }

    void FileEnds(std::size_t index, const run::FileOutcome& outcome) override {
        std::string text;
        std::FILE* stream = host_.Stream();
        if (outcome.state == run::FileOutcome::State::kFailed) {
            stream = stderr;
            failed_ = true;
            try {
                std::rethrow_exception(outcome.error);
            } catch (const std::exception& error) {
                text = ErrorLine(outcome.outputError ? outputNames_[index] : names_[index], error);
            }
        } else {
            text = OutcomeLines(index, outcome);
            if (!outcome.leftAlone && plan_.files[index].output == run::PlannedFile::Output::kFile)
                NotePutInPlace(index);
        }
        const std::size_t at = marks_[index];
        marks_.erase(index);
        counts_.erase(index);
        if (!text.empty()) {
            console_.ReplaceHeld(at, at, stream, std::move(text));
            // What the files after it show moved by one.
            for (auto& [later, mark] : marks_)
                if (later > index) ++mark;
        }
        if (marks_.empty()) console_.WriteHeld();
    }

    bool HoldsTooMuch() const override {
        return console_.HeldBytes() >= lotmend::tuning::kMostTextHeld;
    }

    std::unique_ptr<lotmend::ByteSource> OpenStandardInput() override {
        return std::make_unique<StandardInput>();
    }
    std::unique_ptr<lotmend::ByteSink> MakeStandardOutput() override {
        return std::make_unique<StandardOutput>();
    }

    // A file given twice: cleaned once, and said so.
    void TellOtherName(const run::Plan::OtherName& other) {
        const std::string& given = options_.files[other.given];
        if (given == options_.files[plan_.files[other.file].given]) return;  // the same name
        console_.Write(stderr,
                       "lotmend-clean: " +
                           Format(Translate("%1$s is another name of %2$s: cleaned once"),
                                  {Name(PathOf(options_.files[other.given])), names_[other.file]}) +
                           "\n");
    }

private:
    // The line that tells a file's error, naming the file it is about: the input or the output.
    static std::string ErrorLine(const std::string& name, const std::exception& error) {
        // The error's text may name the file too: its line breaks must not end the line.
        return "lotmend-clean: " + name + ": " +
               lotmend::presentation::VisibleControls(lotmend::presentation::ErrorText(error),
                                                      lotmend::presentation::LineBreaks::kEscaped) +
               "\n";
    }

    std::string OutcomeLines(std::size_t index, const run::FileOutcome& outcome) const {
        std::string text;
        // A file replaced without all of its owner, access list or attributes.
        if (!outcome.notice.empty())
            console_.Write(stderr,
                           "lotmend-clean: " +
                               lotmend::presentation::VisibleControls(
                                   outcome.notice, lotmend::presentation::LineBreaks::kEscaped) +
                               "\n");
        const std::string closing = host_.ClosingLine(names_[index], outcome.leftAlone);
        if (!closing.empty()) text += closing + "\n";
        const auto [parcels, removed] = counts_.at(index);
        if (options_.report) text += FileSummary(names_[index], parcels, removed) + "\n";
        if (options_.mode == Options::Mode::kCheck) {
            const std::string verdict = ChangeVerdict(names_[index], outcome.changes);
            if (!verdict.empty()) text += verdict + "\n";
            failed_ |= !verdict.empty();
        }
        return text;
    }

    // The two-file form never replaces a file other than the input unasked.
    bool AskToReplace(const fs::path& output) {
#ifdef _WIN32
        if (options_.force) return true;
        if (!IsTerminal(stdin)) {
            console_.Write(stderr, "lotmend-clean: " +
                                       Format(Translate("%s: the file exists; give --force (or "
                                                        "/Y) to replace it"),
                                              {Name(output)}) +
                                       "\n");
            failed_ = true;
            return false;
        }
        if (AskYesNo(Format(Translate("Overwrite %s? (Yes/No): "), {Name(output)}))) return true;
        failed_ = true;
        return false;
#else
        (void)output;
        return true;  // as cp does
#endif
    }

    // Should a signal end the run, it still tells which files it had replaced: a quiet batch
    // shows nothing of them, and the lines held back would be lost.
    void NotePutInPlace(std::size_t index) {
        if (!noted_)
            lotmend::AppendToEndingNote(
                std::string("lotmend-clean: ") +
                Translate("ended by a signal; these files had been cleaned and put in place:") +
                "\n");
        noted_ = true;
        lotmend::AppendToEndingNote("  " + outputNames_[index] + "\n");
    }

    void Usage(const std::string& text) {
        console_.Write(stderr, "lotmend-clean: " + text + "\n");
        refused_ = true;
    }

    const Options& options_;
    const run::Plan& plan_;
    Console& console_;
    BatchProgress progress_;
    ConsoleHost host_;
    std::vector<std::string> names_;            // what messages call each file
    std::vector<std::string> outputNames_;      // and its output
    std::map<std::size_t, std::size_t> marks_;  // of the files whose outcome is to come
    std::map<std::size_t, std::pair<std::size_t, std::size_t>> counts_;  // parcels, removed
    mutable bool failed_ = false;
    bool refused_ = false;
    bool noted_ = false;
};

}  // namespace

int RunJobs(const Options& options) {
    const run::Plan plan = run::PlanRun(RequestOf(options));
    if (plan.refusal) {
        WriteText(stderr, "lotmend-clean: " + RefusalText(*plan.refusal, options) + "\n");
        return kExitUsage;
    }
    if (!options.html.empty()) {
        const std::string error = PageTargetError(options.html, plan);
        if (!error.empty()) {
            WriteText(stderr, "lotmend-clean: " + error + "\n");
            return kExitUsage;
        }
    }
    lotmend::InstallTemporaryCleanupOnSignals();
    // The log goes where the cleaned bytes do not.
    std::FILE* log =
        plan.files.front().output == run::PlannedFile::Output::kStandardOutput ? stderr : stdout;
    Console console;
    ConsoleFace face(options, plan, console, log);
    for (const run::Plan::OtherName& other : plan.otherNames) face.TellOtherName(other);
    run::RunOptions runOptions;
    runOptions.grouped = options.mode != Options::Mode::kPair;
    runOptions.wantsChanges = options.mode == Options::Mode::kCheck;
    lotmend::report::RunReport report;
    if (!options.html.empty()) runOptions.watch = &report;
    const run::RunResult result = run::RunPlanned(plan, face, runOptions);
    console.ClearStatus();
    if (face.Refused()) return kExitUsage;
    bool failed = face.Failed();
    if (!options.html.empty() && result.ran) failed |= !WritePage(options.html, report, console);
    const std::string outputError = StandardOutputError();
    if (!outputError.empty()) {
        console.Write(stderr, "lotmend-clean: " + outputError + "\n");
        failed = true;
    }
    return failed ? kExitFailure : 0;
}
