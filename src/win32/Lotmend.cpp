// The window program: the application object, its main form and the message loop.
#include <windows.h>

#include "Application.h"
#include "MainFrm.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    TApplication Application;
    Application.Initialize();
    TfrmMain frmMain;
    Application.CreateForm(frmMain);
    frmMain.TakeArguments(Application.Arguments());
    return Application.Run();
}
