// window_run: one cleaning run through the window, driven by code and drawn off screen, for
// timing the window against lotmend-clean:
//   QT_QPA_PLATFORM=offscreen window_run INPUT.sim OUTPUT.sim
// Prints the seconds the run took, from the Run click to the closing message answered.
#include <cstdio>

#include "Application.h"
#include "MainFrm.h"
#include "WindowRunDriver.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s INPUT.sim OUTPUT.sim\n", argv[0]);
        return 2;
    }
    TApplication application(argc, argv);
    TfrmMain form;
    form.show();
    const lotmend::test::WindowRunResult run = lotmend::test::RunWindowOnce(
        form, QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    if (!run.endedWithClosingMessage) {
        std::fprintf(stderr, "the run did not end with its closing message: %s\n",
                     run.error.c_str());
        return 1;
    }
    std::printf("%.4f\n", run.seconds);
    return 0;
}
