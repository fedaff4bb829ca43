#include <windows.h>

#include "TemporaryFiles.h"

namespace lotmend {
namespace {

// Runs in a thread of its own while the run goes on; the temporary file was opened so that
// it may be deleted meanwhile, and goes once the process has ended.
BOOL WINAPI RemoveTemporariesOnConsoleEvent(DWORD) {
    RemoveTemporaryFilesNow();
    return FALSE;  // on to the next handler, by default the one that ends the process
}

}  // namespace

void InstallTemporaryCleanupOnSignals() {
    ::SetConsoleCtrlHandler(RemoveTemporariesOnConsoleEvent, TRUE);
}

}  // namespace lotmend
