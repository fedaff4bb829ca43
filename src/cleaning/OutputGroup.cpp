/*
 * Finishes a batch in stages: Hold queues written temporary files, Sync flushes and closes those
 * not yet handled, and Complete checks inputs and renames. The index synced_ divides held_ into
 * entries already closed or failed and entries still open. Errors stay with their entry until
 * Complete reports them, so one failed output does not stop the others.
 */
#include "OutputGroup.h"

#include <algorithm>
#include <utility>

namespace lotmend {

std::size_t OutputGroup::MostFiles() {
    // A limit of 1024 gives 256; a limit of 3 divides to 0, raised to 1.
    return std::max<std::size_t>(1, native::MostOpenFiles() / 4);
}

OutputGroup::~OutputGroup() {
    for (Held& held : held_) Discard(held);
}

void OutputGroup::Hold(Held held, std::uint64_t bytes) {
    held_.push_back(std::move(held));
    bytes_ += bytes;
}

void OutputGroup::Sync() {
    std::vector<native::FileHandle> files;
    for (std::size_t i = synced_; i < held_.size(); ++i) files.push_back(held_[i].file);
    const std::vector<bool> syncedTogether = native::SyncTogether(files);
    // The results start at the first unsynced entry: with synced_ at 2, i = 0 belongs to held_[2].
    for (std::size_t i = 0; synced_ < held_.size(); ++synced_, ++i) {
        Held& held = held_[synced_];
        try {
            if (!syncedTogether[i]) native::Sync(held.file);
            // The handle is cleared before closing, so a throwing Close cannot lead Discard to
            // close it twice.
            native::Close(std::exchange(held.file, native::kNoFile));
        } catch (...) {
            held.failure = std::current_exception();
        }
    }
}

std::vector<std::exception_ptr> OutputGroup::Complete() {
    Sync();
    std::vector<std::exception_ptr> failures;
    for (Held& held : held_) {
        try {
            if (held.failure) std::rethrow_exception(held.failure);
            if (held.inputCheck) held.inputCheck();
            native::Replace(held.temporary, held.target);
            held.temporary.clear();
        } catch (const EReplaceIncomplete&) {
            held.failure = std::current_exception();
            // The new file is one of those the error names: no one removes it, not even a signal.
            { const TemporaryFileRecord released(std::move(held.record)); }
            // With the name emptied, Discard has no file to remove.
            held.temporary.clear();
            Discard(held);
        } catch (...) {
            held.failure = std::current_exception();
            Discard(held);
        }
        failures.push_back(held.failure);
    }
    held_.clear();
    synced_ = 0;
    bytes_ = 0;
    return failures;
}

void OutputGroup::Discard(Held& held) noexcept {
    if (held.file != native::kNoFile)
        native::CloseQuietly(std::exchange(held.file, native::kNoFile));
    if (!held.temporary.empty()) native::RemoveFile(native::SystemPathText(held.temporary).c_str());
    held.temporary.clear();
}

}  // namespace lotmend
