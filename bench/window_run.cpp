// window_run: one cleaning run through the window, driven by code and drawn off screen, for
// timing the window against lotmend-clean:
//   QT_QPA_PLATFORM=offscreen window_run INPUT.sim OUTPUT.sim
// Prints the seconds the run took, from the Run click to the closing message answered.
#include <QLineEdit>
#include <chrono>
#include <cstdio>
#include <exception>

#include "Application.h"
#include "MainFrm.h"
#include "ModalBoxAnswer.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s INPUT.sim OUTPUT.sim\n", argv[0]);
        return 2;
    }
    TApplication application(argc, argv);
    TfrmMain form;
    form.show();
    form.Edit1->setText(QString::fromLocal8Bit(argv[1]));
    form.Edit2->setText(QString::fromLocal8Bit(argv[2]));
    lotmend::test::ModalBoxAnswer answer;
    const auto start = std::chrono::steady_clock::now();
    try {
        form.Button3Click();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    // A run that ended in the error box did not clean the file.
    if (answer.Seen().size() != 1 || answer.Seen().front().icon != QMessageBox::NoIcon) {
        std::fprintf(stderr, "the run did not end with its closing message\n");
        return 1;
    }
    std::printf("%.4f\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return 0;
}
