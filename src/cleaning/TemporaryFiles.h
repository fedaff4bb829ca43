#pragma once

#include <filesystem>

namespace lotmend {

struct TemporaryFileSlot;

// Makes the process remove the temporary file of an output being written when it is ended
// by SIGINT, SIGTERM, SIGHUP or SIGPIPE (on Windows: Ctrl+C, Ctrl+Break, closing the console
// window, logging off), then end as it would have ended without. Signals that were ignored
// when the process started stay ignored. For programs' main(); the engine's outputs are
// known to it whether it was called or not.
void InstallTemporaryCleanupOnSignals();

// Removes the temporary files of the outputs being written. Makes only calls that are safe in
// a signal handler; for a process about to be ended, e.g. by the end of the session
// (WM_ENDSESSION).
void RemoveTemporaryFilesNow() noexcept;

// Makes a temporary file known to RemoveTemporaryFilesNow while this lives.
class TemporaryFileRecord {
public:
    explicit TemporaryFileRecord(const std::filesystem::path& path);
    ~TemporaryFileRecord();
    TemporaryFileRecord(const TemporaryFileRecord&) = delete;
    TemporaryFileRecord& operator=(const TemporaryFileRecord&) = delete;

private:
    TemporaryFileSlot* slot_ = nullptr;  // none when too many outputs are written at once
};

}  // namespace lotmend
