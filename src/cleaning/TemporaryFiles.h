#pragma once

#include <filesystem>

namespace lotmend {

struct TemporaryFileSlot;

// Makes the process remove the temporary file of an output being written when a signal ends
// it: every signal whose default action ends a process and that can be caught, the faults and
// the real-time signals included (on Windows: Ctrl+C, Ctrl+Break, closing the console window,
// logging off); then it ends as that signal would have ended it. Signals that were ignored
// when the process started stay ignored. For programs' main(), on the thread that writes the
// outputs, which then handles the signals sent to the process whichever thread they reach; the
// engine's outputs are known to it whether it was called or not.
void InstallTemporaryCleanupOnSignals();

// Removes the temporary files of the outputs being written, then writes the ending note (see
// EndingNote.h), if any, to standard error. Makes only calls that are safe in a signal
// handler; for a process about to be ended, e.g. by the end of the session (WM_ENDSESSION).
void RemoveTemporaryFilesNow() noexcept;

// Makes a temporary file known to RemoveTemporaryFilesNow while this lives, however many
// there are at once.
class TemporaryFileRecord {
public:
    explicit TemporaryFileRecord(const std::filesystem::path& path);
    ~TemporaryFileRecord();
    TemporaryFileRecord(TemporaryFileRecord&& other) noexcept;
    TemporaryFileRecord& operator=(TemporaryFileRecord&&) = delete;

private:
    TemporaryFileSlot* slot_ = nullptr;  // none once moved from
};

// Holds back the endings that remove temporary files (the signals, the console's events)
// while it lives, so that a temporary file is created and recorded in one step: an ending
// in between would leave it behind.
class TemporaryFileCreation {
public:
    TemporaryFileCreation();
    ~TemporaryFileCreation();
    TemporaryFileCreation(const TemporaryFileCreation&) = delete;
    TemporaryFileCreation& operator=(const TemporaryFileCreation&) = delete;
};

}  // namespace lotmend
