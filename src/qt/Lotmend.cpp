#include "Application.h"
#include "MainFrm.h"
#include "Messages.h"
#include "TemporaryFiles.h"

int main(int argc, char* argv[]) {
    lotmend::InstallTemporaryCleanupOnSignals();
    // The form's texts are Japanese in every language; the page of a run is in the user's.
    lotmend::messages::UseLanguage(lotmend::messages::UserLanguage());
    TApplication Application(argc, argv);
    TfrmMain frmMain;
    frmMain.TakeArguments(Application.Arguments());
    frmMain.show();
    return Application.exec();
}
