#include <windows.h>

#include "TemporaryFiles.h"

namespace lotmend {
namespace {

// Taken while a temporary file is created and recorded; the handler waits for it. Taken once
// by a thread, however many creations it nests.
SRWLOCK creating = SRWLOCK_INIT;
thread_local int creations = 0;

// Runs in a thread of its own while the run goes on; the temporary file was opened so that
// it may be deleted meanwhile, and goes once the process has ended. The process then ends at
// once, as the default handler would end it: an orderly exit would wait for the locks of a
// main thread stuck in a write, to a pipe nobody reads for example.
BOOL WINAPI RemoveTemporariesOnConsoleEvent(DWORD) {
    ::AcquireSRWLockExclusive(&creating);  // never given back: the process ends
    RemoveTemporaryFilesNow();
    ::TerminateProcess(::GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
    return TRUE;
}

}  // namespace

void InstallTemporaryCleanupOnSignals() {
    ::SetConsoleCtrlHandler(RemoveTemporariesOnConsoleEvent, TRUE);
}

TemporaryFileCreation::TemporaryFileCreation() {
    if (creations++ == 0) ::AcquireSRWLockExclusive(&creating);
}

TemporaryFileCreation::~TemporaryFileCreation() {
    if (--creations == 0) ::ReleaseSRWLockExclusive(&creating);
}

}  // namespace lotmend
