/*
 * The signal cleanup is installed first, and the application object must exist before any widget.
 */
#include "Application.h"
#include "MainFrm.h"
#include "TemporaryFiles.h"

int main(int argc, char* argv[]) {
    lotmend::InstallTemporaryCleanupOnSignals();
    TApplication Application(argc, argv);
    TfrmMain frmMain;
    frmMain.TakeArguments(Application.Arguments());
    frmMain.show();
    return Application.exec();
}
