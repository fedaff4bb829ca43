#include "FilesRun.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "CleaningRun.h"
#include "Errors.h"
#include "InputFile.h"
#include "OutputChanged.h"
#include "OutputFile.h"
#include "OutputGroup.h"
#include "Tuning.h"

namespace lotmend::run {

std::unique_ptr<ByteSource> RunFace::OpenStandardInput() {
    throw Exception("standard input is not available here");
}

std::unique_ptr<ByteSink> RunFace::MakeStandardOutput() {
    throw Exception("standard output is not available here");
}

namespace {

// The output of a check: nothing is kept.
class NoOutput final : public ByteSink {
public:
    void Write(const char*, std::size_t) override {}
    void Commit() override {}
    bool Discards() const override { return true; }
};

// Hands the engine's events on to the face, and keeps what the run needs of them: what
// cleaning changes in the file.
class FileEvents final : public CleaningHost {
public:
    FileEvents(CleaningHost& face, bool wantsChanges)
        : face_(face), wantsParcels_(wantsChanges || face.WantsCleanedParcels()) {}

    FileChanges Changes() const { return ChangesOf(shape_, lines_, removedLines_); }

    // Also when the engine reads a file again that another program changed: what it counted
    // of the first read goes.
    void RunBegun() override {
        lines_ = 0;
        shape_ = {};
        removedLines_ = 0;
        face_.RunBegun();
    }
    void LinesCounted(std::size_t count) override {
        lines_ = count;
        face_.LinesCounted(count);
    }
    void LinesDone(std::size_t lines) override { face_.LinesDone(lines); }
    void ParcelBegun(Line nameText, std::size_t firstLine) override {
        face_.ParcelBegun(nameText, firstLine);
    }
    void ParcelUnclosed(Line nameText, std::size_t firstLine) override {
        face_.ParcelUnclosed(nameText, firstLine);
    }
    // The face learns it from the file's outcome, whenever the output is in place.
    void RunFinished() override {}
    void InputRead() override { face_.InputRead(); }
    bool WantsCleanedParcels() const override { return wantsParcels_; }
    void TextMeasured(const TextShape& shape) override {
        shape_ = shape;
        face_.TextMeasured(shape);
    }
    void ParcelCleaned(const CleanedParcel& parcel) override {
        removedLines_ += parcel.removed.size();
        if (face_.WantsCleanedParcels()) face_.ParcelCleaned(parcel);
    }

private:
    CleaningHost& face_;
    bool wantsParcels_;
    std::size_t lines_ = 0;
    TextShape shape_;
    std::size_t removedLines_ = 0;
};

// What became of an output when it was committed; it outlives the output.
struct Committed {
    const OutputFile* file = nullptr;  // the output, when it is a file
    bool leftAlone = false;
    bool inPlaceLater = false;
    std::string notice;
};

// The output of a planned file, at the moment it binds: in place, a file that cleaning would
// not change is dropped (the engine's output file removes its temporary file) and keeps its
// bytes and times; elsewhere, the output is committed only while what stands at its path is
// what the run was planned and asked for.
class PlannedOutput final : public ByteSink {
public:
    PlannedOutput(std::unique_ptr<ByteSink> output, const PlannedFile& file,
                  std::function<FileChanges()> changes, Committed& commit)
        : output_(std::move(output)), file_(file), changes_(std::move(changes)), commit_(commit) {}

    void Write(const char* data, std::size_t size) override { output_->Write(data, size); }
    void Commit() override {
        if (file_.inPlace && !changes_().Any()) {
            commit_.leftAlone = true;
            output_.reset();
            return;
        }
        if (!file_.inPlace && file_.output == PlannedFile::Output::kFile &&
            StateOf(file_.outputPath) != file_.outputBefore)
            throw EOutputChanged(file_.outputPath);
        output_->Commit();
        commit_.inPlaceLater = output_->PutInPlaceLater();
        if (commit_.file) commit_.notice = commit_.file->Notice();
    }
    void CheckInputBeforeReplacing(std::function<void()> check) override {
        output_->CheckInputBeforeReplacing(std::move(check));
    }
    bool PutInPlaceLater() const override { return commit_.inPlaceLater; }
    bool Discards() const override { return output_ && output_->Discards(); }

private:
    std::unique_ptr<ByteSink> output_;
    const PlannedFile& file_;
    std::function<FileChanges()> changes_;
    Committed& commit_;
};

FileOutcome Failed(std::exception_ptr error) {
    FileOutcome outcome;
    outcome.state = FileOutcome::State::kFailed;
    try {
        std::rethrow_exception(error);
    } catch (const EInOutError&) {
        outcome.outputError = true;
    } catch (...) {
    }
    outcome.error = std::move(error);
    return outcome;
}

bool IsDiskFull(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const EInOutError& output) {
        return output.Code() == EInOutError::kDiskFull;
    } catch (...) {
        return false;
    }
}

FileOutcome Done(const FileChanges& changes, bool leftAlone) {
    FileOutcome outcome;
    outcome.state = changes.Any() ? FileOutcome::State::kCleaned : FileOutcome::State::kUnchanged;
    outcome.changes = changes;
    outcome.leftAlone = leftAlone;
    return outcome;
}

// The final outcome of file `index`, for the face and the watch.
void Ends(RunFace& face, RunWatch* watch, std::size_t index, const FileOutcome& outcome) {
    face.FileEnds(index, outcome);
    if (watch) watch->FileEnds(index, outcome);
}

bool InputChanged(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const EInputChanged&) {
        return true;
    } catch (...) {
        return false;
    }
}

// The files whose outputs wait in the group, with what they will be once in place.
class HeldFiles {
public:
    HeldFiles(RunFace& face, RunWatch* watch, std::vector<FileOutcome>& outcomes)
        : face_(face),
          watch_(watch),
          outcomes_(outcomes),
          mostFiles_(std::min(tuning::kMostFilesHeld, OutputGroup::MostFiles())) {}

    OutputGroup& Group() { return group_; }
    void Hold(std::size_t index, FileOutcome outcome) {
        files_.push_back(index);
        outcomes_[index] = std::move(outcome);
    }
    bool Holding() const { return !files_.empty(); }
    bool Enough() const {
        return group_.Size() >= mostFiles_ || group_.Bytes() >= tuning::kMostBytesHeld ||
               face_.HoldsTooMuch();
    }
    // Puts the outputs held in place and tells their outcomes. A file whose input another
    // program changed while its output waited is not told: `runAlone` cleans it again, as the
    // other program left it, its output put in place at once.
    void Complete(const std::function<void(std::size_t)>& runAlone) {
        const std::vector<std::exception_ptr> failures = group_.Complete();
        std::vector<std::size_t> again;
        for (std::size_t i = 0; i < files_.size(); ++i) {
            FileOutcome& outcome = outcomes_[files_[i]];
            if (i < failures.size() && failures[i]) {
                if (InputChanged(failures[i])) {
                    again.push_back(files_[i]);
                    continue;
                }
                outcome = Failed(failures[i]);
            }
            Ends(face_, watch_, files_[i], outcome);
        }
        files_.clear();
        for (const std::size_t index : again) runAlone(index);
    }

private:
    RunFace& face_;
    RunWatch* watch_;
    std::vector<FileOutcome>& outcomes_;
    const std::size_t mostFiles_;
    OutputGroup group_;
    std::vector<std::size_t> files_;
};

}  // namespace

RunResult RunPlanned(const Plan& plan, RunFace& face, const RunOptions& options) {
    RunResult result;
    result.outcomes.resize(plan.files.size());  // each not reached, until it is
    for (const Question& question : plan.questions)
        if (!face.Ask(question)) return result;
    result.ran = true;
    HeldFiles held(face, options.watch, result.outcomes);
    const bool grouped = options.grouped && plan.files.size() > 1;
    std::function<void(std::size_t, bool)> runFile;
    const auto completeHeld = [&] { held.Complete([&](std::size_t i) { runFile(i, false); }); };
    // Runs file `i` and tells its outcome, or holds its output in the group where `group`.
    runFile = [&](std::size_t i, bool group) {
        const PlannedFile& file = plan.files[i];
        for (;;) {
            CleaningHost& faceEvents = face.FileBegins(i);
            FileEvents events(
                options.watch ? options.watch->FileBegins(i, file, faceEvents) : faceEvents,
                options.wantsChanges || file.inPlace);
            Committed commit;
            try {
                CleanSima(
                    [&]() -> std::unique_ptr<ByteSource> {
                        std::unique_ptr<ByteSource> input =
                            file.standardInput ? face.OpenStandardInput()
                                               : std::make_unique<InputFile>(file.input);
                        return options.watch ? options.watch->InputOpened(std::move(input))
                                             : std::move(input);
                    },
                    [&]() -> std::unique_ptr<ByteSink> {
                        std::unique_ptr<ByteSink> sink;
                        switch (file.output) {
                            case PlannedFile::Output::kFile: {
                                auto output = std::make_unique<OutputFile>(
                                    file.outputPath, group ? &held.Group() : nullptr);
                                commit.file = output.get();
                                sink = std::move(output);
                                break;
                            }
                            case PlannedFile::Output::kStandardOutput:
                                sink = face.MakeStandardOutput();
                                break;
                            case PlannedFile::Output::kNone:
                                sink = std::make_unique<NoOutput>();
                                break;
                        }
                        return std::make_unique<PlannedOutput>(
                            std::move(sink), file, [&] { return events.Changes(); }, commit);
                    },
                    events);
            } catch (...) {
                // The room this file needs may be taken by the temporary files of those that
                // wait: they go in place first, and the file is tried again on its own.
                if (group && held.Holding() && IsDiskFull(std::current_exception())) {
                    completeHeld();
                    continue;
                }
                face.FileRan(i);
                if (options.watch) options.watch->FileRan(i, false);
                result.outcomes[i] = Failed(std::current_exception());
                Ends(face, options.watch, i, result.outcomes[i]);
                return;
            }
            face.FileRan(i);
            if (options.watch) options.watch->FileRan(i, true);
            FileOutcome outcome = Done(events.Changes(), commit.leftAlone);
            outcome.notice = std::move(commit.notice);
            if (commit.inPlaceLater) {
                held.Hold(i, std::move(outcome));
                if (held.Enough()) completeHeld();
            } else {
                result.outcomes[i] = std::move(outcome);
                Ends(face, options.watch, i, result.outcomes[i]);
            }
            return;
        }
    };
    for (std::size_t i = 0; i < plan.files.size(); ++i) runFile(i, grouped);
    completeHeld();
    return result;
}

}  // namespace lotmend::run
