#include "TemporaryFiles.h"

#include <atomic>
#include <cstring>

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

// More than the outputs a program writes at once.
TemporaryFileSlot slots[8];

}  // namespace

TemporaryFileRecord::TemporaryFileRecord(const std::filesystem::path& path) {
    const auto text = native::SystemPathText(path);
    for (TemporaryFileSlot& slot : slots) {
        int expected = TemporaryFileSlot::kFree;
        if (!slot.state.compare_exchange_strong(expected, TemporaryFileSlot::kFilling)) continue;
        // Kept from one file to the next; no handler reads it while it is filled.
        if (slot.capacity <= text.size()) {
            delete[] slot.path;
            slot.path = new std::filesystem::path::value_type[text.size() + 1];
            slot.capacity = text.size() + 1;
        }
        std::memcpy(slot.path, text.c_str(), (text.size() + 1) * sizeof text[0]);
        slot.state.store(TemporaryFileSlot::kReady);
        slot_ = &slot;
        return;
    }
}

TemporaryFileRecord::~TemporaryFileRecord() {
    if (slot_ == nullptr) return;
    // A handler that has taken the slot is removing the file and ending the process: the
    // slot stays its own.
    int expected = TemporaryFileSlot::kReady;
    slot_->state.compare_exchange_strong(expected, TemporaryFileSlot::kFree);
}

void RemoveTemporaryFilesNow() noexcept {
    for (TemporaryFileSlot& slot : slots) {
        int expected = TemporaryFileSlot::kReady;
        if (slot.state.compare_exchange_strong(expected, TemporaryFileSlot::kRemoving))
            native::RemoveFile(slot.path);
    }
}

}  // namespace lotmend
