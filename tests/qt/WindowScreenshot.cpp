// Renders the window after a real run on a SIMA file and saves it as a PNG, for the README:
//   lotmend-window-screenshot INPUT.sim OUTPUT.png   (with QT_QPA_PLATFORM=offscreen)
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
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s INPUT.sim OUTPUT.png\n", argv[0]);
        return 2;
    }
    TApplication application(argc, argv);
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString png = QString::fromLocal8Bit(argv[2]);

    QTemporaryDir folder(QDir::tempPath() + "/lotmend-XXXXXX");
    const QString work = folder.filePath("survey.sim");
    if (!folder.isValid() || !QFile::copy(input, work)) {
        std::fprintf(stderr, "cannot copy %s\n", argv[1]);
        return 1;
    }

    TfrmMain form;
    form.show();
    const auto run =
        lotmend::test::RunWindowOnce(form, work, folder.filePath("survey-cleaned.sim"));
    if (!run.endedWithClosingMessage || form.Memo1->toPlainText().isEmpty()) {
        std::fprintf(stderr, "the run did not end with its message and a log: %s\n",
                     run.error.c_str());
        return 1;
    }
    for (QLineEdit* edit : {form.Edit1, form.Edit2})
        edit->setText(edit->text().replace(folder.path(), kShownFolder));
    if (!form.grab().save(png)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
