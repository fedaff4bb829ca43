// Renders the window after a real run on a SIMA file and saves it as a PNG, for the README:
//   lotmend-window-screenshot INPUT.sim OUTPUT.png   (with QT_QPA_PLATFORM=offscreen)
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>

#include "Application.h"
#include "MainFrm.h"
#include "Memo.h"
#include "ModalBoxAnswer.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s INPUT.sim OUTPUT.png\n", argv[0]);
        return 2;
    }
    TApplication application(argc, argv);
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString png = QString::fromLocal8Bit(argv[2]);

    // A folder of its own, so that the paths in the picture are short and tidy.
    QTemporaryDir folder(QDir::tempPath() + "/lotmend-XXXXXX");
    const QString work = folder.filePath("survey.sim");
    if (!folder.isValid() || !QFile::copy(input, work)) {
        std::fprintf(stderr, "cannot copy %s\n", argv[1]);
        return 1;
    }

    TfrmMain form;
    form.show();
    form.Edit1->setText(work);
    form.Edit2->setText(folder.filePath("survey-cleaned.sim"));
    lotmend::test::ModalBoxAnswer answer;
    form.Button3Click();

    if (answer.Seen().size() != 1 || answer.Seen().front().icon != QMessageBox::NoIcon ||
        form.Memo1->toPlainText().isEmpty()) {
        std::fprintf(stderr, "the run did not end with its message and a log\n");
        return 1;
    }
    if (!form.grab().save(png)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
