#include "Application.h"
#include "MainFrm.h"

int main(int argc, char* argv[]) {
    TApplication Application(argc, argv);
    TfrmMain frmMain;
    frmMain.show();
    return Application.exec();
}
