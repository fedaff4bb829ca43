#include "RunRecording.h"

#include <utility>

#include "TextFileWriter.h"

namespace lotmend {
namespace {

// How far the recording may run ahead, in blocks and writer's buffers.
constexpr std::size_t kMostBlocks = 8;
constexpr std::size_t kMostBuffers = 4;

}  // namespace

void RunRecording::WriteBuffer(std::unique_ptr<char[]>& buffer, std::size_t size) {
    std::unique_ptr<char[]> fresh = TakeBuffer();
    // In the block before its event, which may hand the block over.
    const char* data = buffer.get();
    Pending().buffers.push_back(std::exchange(buffer, std::move(fresh)));
    Add({Event::Kind::kWriteBuffer, data, size, 0});
}

void RunRecording::ParcelCleaned(const CleanedParcel& parcel) {
    Block& block = Pending();
    if (parcel.removed.size() >= kBlockSize) {
        // Too many points to copy (a huge parcel of repeated lines): the replaying thread
        // reads them where they lie, while this one waits, as one thread would.
        block.lent = &parcel.removed;
        Add({Event::Kind::kParcelCleanedLent, parcel.nameText.data(), parcel.nameText.size(),
             parcel.firstLine});
        Publish();
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return abandoned_ || lentReplayed_; });
        if (abandoned_) throw Abandoned();
        lentReplayed_ = false;
        return;
    }
    block.removed.insert(block.removed.end(), parcel.removed.begin(), parcel.removed.end());
    block.removedEnds.push_back(block.removed.size());
    Add({Event::Kind::kParcelCleaned, parcel.nameText.data(), parcel.nameText.size(),
         parcel.firstLine});
    // Many removed points are handed over early, as many events are.
    if (pending_.removed.size() >= kBlockSize) Publish();
}

// Handed over at once, so that a window hears of the reading at the pace it goes, even
// through a long line that gives no other event.
void RunRecording::Scanned() {
    Add({Event::Kind::kScanned, nullptr, 0, 0});
    Publish();
}

RunRecording::Block RunRecording::TakeBlock() {
    std::lock_guard<std::mutex> lock(mutex_);
    Block block;
    if (!spareBlocks_.empty()) {
        block = std::move(spareBlocks_.back());
        spareBlocks_.pop_back();
    }
    block.events.reserve(kBlockSize);
    return block;
}

void RunRecording::Publish() {
    if (pending_.events.empty()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return abandoned_ || published_.size() < kMostBlocks; });
    if (abandoned_) throw Abandoned();
    published_.push_back(std::move(pending_));
    pending_ = Block();
    changed_.notify_all();
}

std::unique_ptr<char[]> RunRecording::TakeBuffer() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (spareBuffers_.empty() && buffersMade_ < kMostBuffers) {
        ++buffersMade_;
        lock.unlock();
        return std::unique_ptr<char[]>(new char[TextFileWriter::kBufferSize]);
    }
    // Every buffer may wait in the pending block: hand it over first.
    if (spareBuffers_.empty()) {
        lock.unlock();
        Publish();
        lock.lock();
    }
    changed_.wait(lock, [&] { return abandoned_ || !spareBuffers_.empty(); });
    if (abandoned_) throw Abandoned();
    std::unique_ptr<char[]> buffer = std::move(spareBuffers_.back());
    spareBuffers_.pop_back();
    return buffer;
}

void RunRecording::End(std::exception_ptr failure) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!pending_.events.empty()) published_.push_back(std::move(pending_));
    ended_ = true;
    failure_ = std::move(failure);
    changed_.notify_all();
}

void RunRecording::Abandon() {
    std::lock_guard<std::mutex> lock(mutex_);
    abandoned_ = true;
    changed_.notify_all();
}

void RunRecording::ReplayTo(ByteSink& output, CleaningHost& host, LineSource& lines) {
    std::vector<RemovedPoint> removed;  // a parcel's, as the host takes them
    for (;;) {
        Block block;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [&] { return ended_ || !published_.empty(); });
            if (published_.empty()) {
                if (failure_) std::rethrow_exception(failure_);
                return;
            }
            block = std::move(published_.front());
            published_.pop_front();
            changed_.notify_all();
        }
        std::size_t buffersWritten = 0;
        std::size_t parcelsCleaned = 0;
        const std::size_t count = block.events.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Event& event = block.events[i];
            // The host reads a parcel's name, which the other thread read long ago: ask for
            // the names of the events ahead early enough that they are in the cache by then.
            constexpr std::size_t kNamesAhead = 16;
            if (i + kNamesAhead < count) {
                const Event& ahead = block.events[i + kNamesAhead];
                if (ahead.kind == Event::Kind::kParcelBegun) __builtin_prefetch(ahead.data);
            }
            switch (event.kind) {
                case Event::Kind::kWrite:
                    output.Write(event.data, event.size);
                    break;
                case Event::Kind::kWriteBuffer: {
                    output.Write(event.data, event.size);
                    std::lock_guard<std::mutex> lock(mutex_);
                    spareBuffers_.push_back(std::move(block.buffers[buffersWritten++]));
                    changed_.notify_all();
                    break;
                }
                case Event::Kind::kLinesDone:
                    host.LinesDone(event.line);
                    break;
                case Event::Kind::kParcelBegun:
                    host.ParcelBegun(Line(event.data, event.size), event.line);
                    break;
                case Event::Kind::kParcelUnclosed:
                    host.ParcelUnclosed();
                    break;
                case Event::Kind::kParcelCleaned: {
                    const auto points = block.removed.begin();
                    const std::size_t from =
                        parcelsCleaned == 0 ? 0 : block.removedEnds[parcelsCleaned - 1];
                    removed.assign(points + from, points + block.removedEnds[parcelsCleaned++]);
                    host.ParcelCleaned({Line(event.data, event.size), event.line, removed});
                    break;
                }
                case Event::Kind::kParcelCleanedLent: {
                    host.ParcelCleaned({Line(event.data, event.size), event.line, *block.lent});
                    std::lock_guard<std::mutex> lock(mutex_);
                    lentReplayed_ = true;
                    changed_.notify_all();
                    break;
                }
                case Event::Kind::kScanned:
                    lines.TellSourceScanned();
                    break;
            }
        }
        block.events.clear();
        block.buffers.clear();
        block.removed.clear();
        block.removedEnds.clear();
        block.lent = nullptr;
        std::lock_guard<std::mutex> lock(mutex_);
        spareBlocks_.push_back(std::move(block));
    }
}

}  // namespace lotmend
