#include "TemporaryFiles.h"

#include <atomic>
#include <cstring>
#include <utility>

#include "EndingNote.h"
#include "NativeOutput.h"

namespace lotmend {

// A place for one temporary file's path, which a handler may read at any moment: a state that
// says who may touch the path, and the path, prepared beforehand as the system's remove call
// takes it. Trivially destructible, so that a late signal finds it in place.
//
// Slots are taken only by the thread that writes outputs (the engine starts none), so taking
// one needs no exchange: a slot is filled while free, which no handler reads, and only then
// marked ready. A handler may still run beside that thread, not only on it: Windows calls a
// console handler on a thread of its own, and another thread's fault is handled on that
// thread (the Qt window starts threads of its own). Hence the atomic state, which a
// record's end and a handler change with one exchange: whichever comes first owns the slot.
struct TemporaryFileSlot {
    enum State : int { kFree, kReady, kRemoving };
    std::atomic<int> state;
    std::filesystem::path::value_type* path;
    std::size_t capacity;
};

namespace {

static_assert(std::atomic<int>::is_always_lock_free, "read in signal handlers");
static_assert(std::atomic<void*>::is_always_lock_free, "read in signal handlers");

// Slots come in blocks, chained as more outputs are written at once (a batch whose
// outputs wait to be synced together). A block is never freed: a handler may be walking it.
struct SlotBlock {
    TemporaryFileSlot slots[64];
    std::atomic<SlotBlock*> next;
};

SlotBlock firstBlock;

TemporaryFileSlot& TakeFreeSlot() {
    for (SlotBlock* block = &firstBlock;; block = block->next.load()) {
        for (TemporaryFileSlot& slot : block->slots)
            if (slot.state.load() == TemporaryFileSlot::kFree) return slot;
        if (block->next.load() == nullptr) block->next.store(new SlotBlock());
    }
}

}  // namespace

TemporaryFileRecord::TemporaryFileRecord(const std::filesystem::path& path) {
    const auto text = native::SystemPathText(path);
    TemporaryFileSlot& slot = TakeFreeSlot();
    // Kept from one file to the next; no handler reads a free slot.
    if (slot.capacity <= text.size()) {
        delete[] slot.path;
        slot.path = new std::filesystem::path::value_type[text.size() + 1];
        slot.capacity = text.size() + 1;
    }
    std::memcpy(slot.path, text.c_str(), (text.size() + 1) * sizeof text[0]);
    slot.state.store(TemporaryFileSlot::kReady);
    slot_ = &slot;
}

TemporaryFileRecord::TemporaryFileRecord(TemporaryFileRecord&& other) noexcept
    : slot_(std::exchange(other.slot_, nullptr)) {}

TemporaryFileRecord::~TemporaryFileRecord() {
    if (slot_ == nullptr) return;
    // A handler that has taken the slot is removing the file and ending the process: the
    // slot stays its own.
    int expected = TemporaryFileSlot::kReady;
    slot_->state.compare_exchange_strong(expected, TemporaryFileSlot::kFree);
}

void RemoveTemporaryFilesNow() noexcept {
    for (SlotBlock* block = &firstBlock; block != nullptr; block = block->next.load()) {
        for (TemporaryFileSlot& slot : block->slots) {
            int expected = TemporaryFileSlot::kReady;
            if (slot.state.compare_exchange_strong(expected, TemporaryFileSlot::kRemoving))
                native::RemoveFile(slot.path);
        }
    }
    WriteEndingNote();
}

}  // namespace lotmend
