// The window program: the application object, its main form and the message loop.
#include <windows.h>

#include "Application.h"
#include "MainFrm.h"
#include "Messages.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // The form's texts are Japanese in every language; the page of a run is in the user's.
    lotmend::messages::UseLanguage(lotmend::messages::UserLanguage());
    TApplication Application;
    Application.Initialize();
    TfrmMain frmMain;
    Application.CreateForm(frmMain);
    frmMain.TakeArguments(Application.Arguments());
    return Application.Run();
}
