// win32_window_run.exe: one cleaning run through the Windows window, driven by code, for
// timing it against lotmend-clean.exe (both under Wine):
//   win32_window_run.exe INPUT.sim OUTPUT.sim
// Prints the seconds the run took, from the Run click to the closing message answered, and
// the longest time the window went without painting in between.
#include <windows.h>

#include <cstdio>

#include "Application.h"
#include "MainFrm.h"
#include "WindowRunDriver.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: win32_window_run.exe INPUT.sim OUTPUT.sim\n");
        return 2;
    }
    TApplication application;
    application.Initialize();
    TfrmMain form;
    form.Create();
    form.Show();
    const auto run = lotmend::test::RunWindowOnce(form, argv[1], argv[2]);
    if (!run.endedWithClosingMessage) {
        std::fprintf(stderr, "the run did not end with its closing message\n");
        return 1;
    }
    std::printf("%.4f %.4f\n", run.seconds, run.longestPaintGap);
    return 0;
}
