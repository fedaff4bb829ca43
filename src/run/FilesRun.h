#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "ByteSink.h"
#include "ByteSource.h"
#include "CleaningHost.h"
#include "FileChanges.h"
#include "RunPlan.h"

namespace lotmend::run {

// What became of one file of a run.
struct FileOutcome {
    enum class State {
        kNotReached,  // the run ended before it (a question answered no)
        kCleaned,     // written, with what cleaning changed
        kUnchanged,   // cleaning changes nothing: written as it was, or in place left alone
        kFailed,      // `error` says why; its old output is as it was
    };
    State state = State::kNotReached;
    FileChanges changes;
    // Unchanged in place: not written at all, and it keeps its bytes, times and inode.
    bool leftAlone = false;
    std::exception_ptr error;
    // The error is the output's (EInOutError); any other is the input's.
    bool outputError = false;
    // Written, but the new file could not keep all of the old one's owner, access list or
    // attributes: the line that says so. Empty otherwise.
    std::string notice;
};

// The face that starts a run: it answers the run's questions and shows each file's events
// and outcome. It plans nothing and decides nothing about the files.
class RunFace {
public:
    virtual ~RunFace() = default;

    // The one question channel: true to go on, false to run nothing.
    virtual bool Ask(const Question& question) = 0;
    // Where the engine's events of planned file `index` go while it runs. It may begin again
    // before it ran (no room on the disk while outputs were held), or after it ran (its input
    // changed while its output was held): what the face holds of that run is forgotten, and
    // the file is run again from its start.
    virtual CleaningHost& FileBegins(std::size_t index) = 0;
    // The run of file `index` is over; its outcome comes with FileEnds, at once or once the
    // outputs held with it are in place.
    virtual void FileRan(std::size_t /*index*/) {}
    // The outcome of file `index`, final.
    virtual void FileEnds(std::size_t index, const FileOutcome& outcome) = 0;
    // Whether the face holds so much back until outcomes come that the outputs held should
    // be put in place now.
    virtual bool HoldsTooMuch() const { return false; }
    // Standard input and output for "-", where the face has them.
    virtual std::unique_ptr<ByteSource> OpenStandardInput();
    virtual std::unique_ptr<ByteSink> MakeStandardOutput();
};

// Follows each file of a run beside its face, for what is made of the run afterwards (the
// page of a run): where the file's engine events go and what its input is read through, then
// its outcome. It decides nothing about the files.
class RunWatch {
public:
    virtual ~RunWatch() = default;

    // Planned file `index` runs next, and its events would go to `face`: the host returned
    // hands every event on to `face`. Valid until the next FileBegins. As for the face, a
    // file may begin again: what was watched of its earlier try is forgotten.
    virtual CleaningHost& FileBegins(std::size_t index, const PlannedFile& file,
                                     CleaningHost& face) = 0;
    // The file's input, just opened: the run reads it through what is returned.
    virtual std::unique_ptr<ByteSource> InputOpened(std::unique_ptr<ByteSource> input) = 0;
    // The engine is done with the file: `readThrough` when it read and cleaned the whole of it
    // (its output may still fail to be put in place).
    virtual void FileRan(std::size_t index, bool readThrough) = 0;
    // The outcome of file `index`, final, as the face has it.
    virtual void FileEnds(std::size_t index, const FileOutcome& outcome) = 0;
};

struct RunOptions {
    // The outputs go to the disk and in place in groups, with one wait for many files (for
    // batches from the command line, whose outcomes may come later than the files' logs).
    bool grouped = false;
    // The face wants what cleaning changes in every file, also where the run does not.
    bool wantsChanges = false;
    // Follows every file of the run, when not null.
    RunWatch* watch = nullptr;
};

// The result of a run: one outcome per planned file, in order; when a question was answered
// no, nothing was done and every file is not reached.
struct RunResult {
    bool ran = false;
    std::vector<FileOutcome> outcomes;
};

// Asks the plan's questions, then runs each planned file through the one-file engine and
// puts its output in place. A file that fails is told and the others go on. In groups, a file
// that finds no room on the disk while outputs are held puts those in place first and is
// tried again on its own; a file whose input another program changed while its output was
// held is cleaned again alone, as the other program left it. Every decision
// taken when the run was planned is checked again when each output is written: a file that
// appeared, went or was swapped at an output since fails with EOutputChanged and is not
// replaced. The plan must not be refused.
RunResult RunPlanned(const Plan& plan, RunFace& face, const RunOptions& options);

}  // namespace lotmend::run
