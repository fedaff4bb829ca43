#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "ByteSink.h"
#include "CleaningHost.h"
#include "LineSource.h"

namespace lotmend {

// What a cleaning on one thread writes and tells its host, kept in order for another thread
// to carry out: there the real output gets the same writes and the real host the same events,
// in the same order, as if the cleaning ran there. Bytes of the input are kept as views (the
// input must stay until the replay has ended); a writer's buffer is taken whole, and a fresh
// one given in its place. Memory stays bounded: the recording thread waits while the other
// is behind.
class RunRecording final : public ByteSink, public CleaningHost, public PieceListener {
public:
    // Events in a block, handed over together: a hand-over per event would cost more than
    // the event.
    static constexpr std::size_t kBlockSize = 4096;

    // `wantsCleanedParcels`: the answer of the host the recording will be replayed to.
    explicit RunRecording(bool wantsCleanedParcels) : wantsCleanedParcels_(wantsCleanedParcels) {}
    RunRecording(const RunRecording&) = delete;
    RunRecording& operator=(const RunRecording&) = delete;

    // --- the recording thread ---
    // Inline, as the events come at the pace of the lines.
    void Write(const char* data, std::size_t size) override {
        Add({Event::Kind::kWrite, data, size, 0});
    }
    void WriteBuffer(std::unique_ptr<char[]>& buffer, std::size_t size) override;
    void Commit() override {}  // not recorded: the replaying thread commits
    void RunBegun() override {}
    void LinesCounted(std::size_t) override {}
    void LinesDone(std::size_t lines) override {
        Add({Event::Kind::kLinesDone, nullptr, 0, lines});
    }
    void ParcelBegun(Line nameText, std::size_t firstLine) override {
        Add({Event::Kind::kParcelBegun, nameText.data(), nameText.size(), firstLine});
    }
    void ParcelUnclosed() override { Add({Event::Kind::kParcelUnclosed, nullptr, 0, 0}); }
    void RunFinished() override {}
    bool WantsCleanedParcels() const override { return wantsCleanedParcels_; }
    void ParcelCleaned(const CleanedParcel& parcel) override;
    void Scanned() override;
    // Ends the recording: after everything recorded, the replay ends, raising `failure` if
    // there is one.
    void End(std::exception_ptr failure = nullptr);

    // --- the replaying thread ---
    // Carries out everything recorded until the recording ends; raises what the recording
    // thread raised, where it raised it. The pieces of `lines` looked at are told to its
    // source.
    void ReplayTo(ByteSink& output, CleaningHost& host, LineSource& lines);
    // Makes the recording thread give up: every later recording raises Abandoned.
    void Abandon();
    struct Abandoned {};

private:
    struct Event {
        enum class Kind {
            kWrite,
            kWriteBuffer,
            kLinesDone,
            kParcelBegun,
            kParcelUnclosed,
            kParcelCleaned,
            kParcelCleanedLent,  // its points read where they lie, see ParcelCleaned
            kScanned
        };
        Kind kind;
        const char* data;  // for kWriteBuffer, of the next of the block's buffers
        std::size_t size;
        std::size_t line;
    };
    struct Block {
        std::vector<Event> events;
        std::vector<std::unique_ptr<char[]>> buffers;  // in the order they are written
        // The points removed from the parcels of kParcelCleaned events, one parcel after the
        // other, and where each parcel's points end.
        std::vector<RemovedPoint> removed;
        std::vector<std::size_t> removedEnds;
        // The points of the block's last event, kParcelCleanedLent.
        const std::vector<RemovedPoint>* lent = nullptr;
    };
    Block& Pending() {
        if (pending_.events.capacity() == 0) pending_ = TakeBlock();
        return pending_;
    }
    void Add(const Event& event) {
        Pending().events.push_back(event);
        if (pending_.events.size() == kBlockSize) Publish();
    }
    void Publish();
    std::unique_ptr<char[]> TakeBuffer();
    Block TakeBlock();

    const bool wantsCleanedParcels_;
    Block pending_;  // the recording thread's, until published
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Block> published_;
    std::vector<Block> spareBlocks_;
    std::vector<std::unique_ptr<char[]>> spareBuffers_;
    std::size_t buffersMade_ = 0;
    bool ended_ = false;
    std::exception_ptr failure_;
    bool abandoned_ = false;
    bool lentReplayed_ = false;
};

}  // namespace lotmend
