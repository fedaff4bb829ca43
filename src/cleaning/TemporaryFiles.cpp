#include "TemporaryFiles.h"

#include <atomic>
#include <cstring>
#include <utility>

#include "EndingNote.h"
#include "NativeOutput.h"

namespace lotmend {

// A place for one temporary file's path, which a signal handler may read at any moment: a
// state that says who may touch the path, and the path, prepared beforehand as the system's
// remove call takes it. Trivially destructible, so that a late signal finds it in place.
struct TemporaryFileSlot {
    enum State : int { kFree, kFilling, kReady, kRemoving };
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

// The block after `block`, chained on first need.
SlotBlock* NextBlock(SlotBlock& block) {
    if (SlotBlock* next = block.next.load()) return next;
    auto* fresh = new SlotBlock();
    SlotBlock* expected = nullptr;
    if (block.next.compare_exchange_strong(expected, fresh)) return fresh;
    delete fresh;  // another thread chained one first
    return expected;
}

TemporaryFileSlot& TakeFreeSlot() {
    for (SlotBlock* block = &firstBlock;; block = NextBlock(*block)) {
        for (TemporaryFileSlot& slot : block->slots) {
            int expected = TemporaryFileSlot::kFree;
            if (slot.state.compare_exchange_strong(expected, TemporaryFileSlot::kFilling))
                return slot;
        }
    }
}

}  // namespace

TemporaryFileRecord::TemporaryFileRecord(const std::filesystem::path& path) {
    const auto text = native::SystemPathText(path);
    TemporaryFileSlot& slot = TakeFreeSlot();
    // Kept from one file to the next; no handler reads it while it is filled.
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
