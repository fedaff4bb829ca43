// Renders the window after a real run on a SIMA file, or on several into a folder, and saves
// it as a PNG, for the README:
//   lotmend-window-screenshot INPUT.sim... OUTPUT.png   (with QT_QPA_PLATFORM=offscreen)
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>

#include "Application.h"
#include "MainFrm.h"
#include "Memo.h"
#include "WindowRunDriver.h"

namespace {

// Where a surveyor keeps such files; the picture shows the paths there rather than in the
// temporary folder the run used.
const QString kShownFolder = QStringLiteral("/home/surveyor/測量データ/2026-12");

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s INPUT.sim... OUTPUT.png\n", argv[0]);
        return 2;
    }
    TApplication application(argc, argv);
    const QString png = QString::fromLocal8Bit(argv[argc - 1]);

    QTemporaryDir folder(QDir::tempPath() + "/lotmend-XXXXXX");
    // One file as it is named; several as a surveyor's files of one area, into a folder.
    const int inputs = argc - 2;
    QStringList work;
    for (int i = 0; i < inputs; ++i) {
        work << folder.filePath(inputs == 1 ? QStringLiteral("survey.sim")
                                            : QString("地区%1.sim").arg(i + 1, 3, 10, QChar('0')));
        if (!folder.isValid() || !QFile::copy(QString::fromLocal8Bit(argv[1 + i]), work.back())) {
            std::fprintf(stderr, "cannot copy %s\n", argv[1 + i]);
            return 1;
        }
    }
    const QString output = folder.filePath(inputs == 1 ? "survey-cleaned.sim" : "整理済み");
    if (inputs > 1) QDir(folder.path()).mkdir("整理済み");

    TfrmMain form;
    form.show();
    const auto run = lotmend::test::RunWindowOnce(
        form, inputs == 1 ? work.front() : "\"" + work.join("\" \"") + "\"", output);
    if (!run.endedWithClosingMessage || form.Memo1->toPlainText().isEmpty()) {
        std::fprintf(stderr, "the run did not end with its message and a log: %s\n",
                     run.error.c_str());
        return 1;
    }
    for (QLineEdit* edit : {form.Edit1, form.Edit2})
        edit->setText(edit->text().replace(folder.path(), kShownFolder));
    if (!form.grab().save(png)) {
        std::fprintf(stderr, "cannot write %s\n", argv[argc - 1]);
        return 1;
    }
    return 0;
}
