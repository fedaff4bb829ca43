#pragma once

#include <condition_variable>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ByteSink.h"
#include "CleaningHost.h"

// A file's run made ahead on a second thread while the main thread writes the run before it:
// the run goes to memory, where its events, its output's bytes and its error are kept in
// order, and is then played on the main thread to the real host and output, as if it were
// made there. Only small regular files are run ahead; for any other the run is handed back.
class RecordedRun {
public:
    // Plays the run: `makeOutput` is called where the run made its output. Raises what the
    // run raised, at the point where it did.
    void Play(lotmend::CleaningHost& host,
              const std::function<std::unique_ptr<lotmend::ByteSink>()>& makeOutput) const;

private:
    friend class RunAhead;
    friend class RunRecorder;

    enum class Kind {
        kRunBegun,
        kInputRead,
        kLinesCounted,
        kTextMeasured,
        kOutputMade,
        kLinesDone,
        kParcelBegun,
        kParcelUnclosed,
        kParcelCleaned,
        kWritten,
        kCommitted,
        kRunFinished,
    };
    // Numbers, or places in text_: what each one holds depends on the kind.
    struct Event {
        Kind kind;
        std::size_t first = 0;
        std::size_t second = 0;
        std::size_t third = 0;
        std::size_t fourth = 0;
    };
    struct Removed {
        std::size_t index;
        std::size_t at;  // the line, in text_
        std::size_t size;
        bool closingPoint;
    };

    void Clear();

    std::vector<Event> events_;
    std::string text_;  // parcel names, removed lines and the output's bytes
    std::vector<Removed> removed_;
    std::exception_ptr failure_;  // after the last event
};

// The second thread, running the files of a batch ahead, in order, a few at a time.
class RunAhead {
public:
    // `inputs`: those of the batch's files that may be run ahead, by the files' places in the
    // batch; an empty path for any other. `wantsCleanedParcels`: what the real host answers.
    RunAhead(std::vector<std::filesystem::path> inputs, bool wantsCleanedParcels);
    ~RunAhead();
    RunAhead(const RunAhead&) = delete;
    RunAhead& operator=(const RunAhead&) = delete;

    // Waits for the run of file `index`: returns it, or nullptr when that file is not run
    // ahead or was handed back. Files are taken in order.
    std::unique_ptr<RecordedRun> Take(std::size_t index);
    // A run played, whose memory the next runs may use again.
    void GiveBack(std::unique_ptr<RecordedRun> run);

private:
    void Work();

    const std::vector<std::filesystem::path> inputs_;
    const bool wantsCleanedParcels_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // The runs made and not yet taken, by index; nullptr for a file not run ahead.
    std::vector<std::unique_ptr<RecordedRun>> done_;
    std::size_t made_ = 0;   // files the second thread has dealt with
    std::size_t taken_ = 0;  // files taken
    std::vector<std::unique_ptr<RecordedRun>> spare_;
    bool ending_ = false;
    std::thread thread_;  // last: it starts once the rest is in place
};
