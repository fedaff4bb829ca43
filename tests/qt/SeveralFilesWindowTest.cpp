/*
 * Runs the window on three survey files at once and checks the boxes shown, the log and bar behind
 * them, and the files written. RunByClick fills in the paths and clicks Run, while ModalBoxAnswer
 * answers each box from a timer that fires in the box's own event loop. Finished and LogOf build
 * the expected texts, and the fixtures give the expected bytes. The last test checks how lists of
 * files reach the input box, without a run.
 */
#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <filesystem>
#include <vector>

#include "Button.h"
#include "ErrorBoxText.h"
#include "Errors.h"
#include "FormDriver.h"
#include "MainFrm.h"
#include "Memo.h"
#include "ModalBoxAnswer.h"
#include "ProgressBar.h"
#include "TestSupport.h"
#include "ThreeSurveys.h"

namespace lotmend::test {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = LOTMEND_FIXTURES;
// The log lines of one survey file, without a final line break: LogOf puts the breaks between the
// parts.
const QString kSurveyLog = "画地:1,848-1,1,\n画地:2,表ソ-2,1,\n画地:3,,1,";

// Goes through UTF-8 on both sides, so Japanese names do not depend on the system's narrow code
// page.
QString Q(const fs::path& path) { return QString::fromStdString(path.u8string()); }

// The form in which the input box holds several files: a.sim and b.sim become "a.sim" "b.sim". The
// quotes keep a path with spaces in one piece.
QString Quoted(const std::vector<fs::path>& files) {
    QStringList quoted;
    for (const fs::path& file : files) quoted << "\"" + Q(file) + "\"";
    return quoted.join(' ');
}

struct Surveys : ThreeSurveys {
    Surveys() : ThreeSurveys(kFixtures) {}
};

// The entries of one index belong to the same box, as each box is recorded and its callback run in
// one step.
struct RunSeen {
    std::vector<SeenBox> boxes;
    QStringList logs;  // while each box was up
    QList<int> barsDrawn;
};

// Types the files and the output into the boxes and clicks Run.
RunSeen RunByClick(TfrmMain& form, const std::vector<fs::path>& files, const fs::path& output,
                   QMessageBox::StandardButton questionAnswer) {
    form.Edit1->setText(Quoted(files));
    form.Edit2->setText(Q(output));
    RunSeen run;
    // Must exist before the click, which does not come back while a box waits. The callback runs
    // before the button is pressed, so it sees the window as the user does behind the box.
    ModalBoxAnswer answer(
        [&] {
            run.logs << form.Memo1->toPlainText();
            run.barsDrawn << form.ProgressBar1->value();
        },
        questionAnswer);
    ClickAndSettle(*form.Button3);
    run.boxes = answer.Seen();
    return run;
}

QString Finished(int cleaned, int unchanged, int failed) {
    // Each arg() fills the lowest marker left, so the counts go in as cleaned, unchanged, failed:
    // 2, 1, 0 reads as two cleaned, one unchanged, none failed.
    return QString(
               "重複の削除が終了しました。\n整えたファイル: %1 件、変更なし: %2 件、失敗: %3 件")
        .arg(cleaned)
        .arg(unchanged)
        .arg(failed);
}

// The second file is the one with nothing to clean: it logs the same survey lines, then after2,
// which tells what was done with it.
QString LogOf(const QString& after2) {
    return "ファイル:地区001.sim\n" + kSurveyLog + "\nファイル:地区002.sim\n" + kSurveyLog + "\n" +
           after2 + "\nファイル:地区003.sim\n" + kSurveyLog;
}

TEST(SeveralFiles, ARunIntoAnotherFolderEndsWithOneMessageThatCounts) {
    Surveys surveys;
    TfrmMain form;
    form.show();
    const RunSeen run = RunByClick(form, surveys.files, surveys.cleanedFolder, QMessageBox::No);

    // One box in all also means that no question was asked, so the No given above is not used.
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(run.boxes[0].title, "Lotmend");
    EXPECT_EQ(run.boxes[0].text, Finished(2, 1, 0));
    EXPECT_EQ(run.boxes[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(run.logs[0], LogOf("変更なし: 元のファイルと同じ内容で書き出しました"));
    // The bar is still full while the message is up and goes back to zero once it is answered.
    EXPECT_EQ(run.barsDrawn[0], form.ProgressBar1->maximum());
    EXPECT_EQ(form.ProgressBar1->value(), 0);
    // The unchanged second file is written to the other folder too, so all three results are there
    // and equal.
    for (const fs::path& file : surveys.files)
        EXPECT_EQ(ReadBytes(surveys.cleanedFolder / file.filename()),
                  ReadBytes(kFixtures / "survey.cleaned.sim"));
}

TEST(SeveralFiles, InTheirOwnFolderAfterTheQuestionAndNothingOnNo) {
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(answer);
        // Made anew for each answer, as Yes replaces the files.
        Surveys surveys;
        TfrmMain form;
        form.show();
        const RunSeen run = RunByClick(form, surveys.files, surveys.folder, answer);

        // No ends the run at the question; with Yes the closing message follows as the second box.
        ASSERT_EQ(run.boxes.size(), answer == QMessageBox::Yes ? 2u : 1u);
        EXPECT_EQ(run.boxes[0].text, "元のファイルを整えたファイルで置き換えますか？");
        EXPECT_TRUE(run.boxes[0].question);
        EXPECT_EQ(run.boxes[0].icon, QMessageBox::Warning);
        const std::string survey = ReadBytes(kFixtures / "survey.sim");
        const std::string cleaned = ReadBytes(kFixtures / "survey.cleaned.sim");
        EXPECT_EQ(ReadBytes(surveys.files[0]), answer == QMessageBox::Yes ? cleaned : survey);
        EXPECT_EQ(ReadBytes(surveys.files[2]), answer == QMessageBox::Yes ? cleaned : survey);
        if (answer == QMessageBox::Yes) {
            EXPECT_EQ(run.boxes[1].text, Finished(2, 1, 0));
            // In its own folder the unchanged file is not rewritten, and its log line says so,
            // unlike in a run into another folder.
            EXPECT_EQ(run.logs[1], LogOf("変更なし: 整えるところがないため、書き直していません"));
        } else {
            EXPECT_EQ(form.Memo1->toPlainText(), "");
        }
    }
}

TEST(SeveralFiles, AFailingFileInTheMiddleEndsInTheErrorBoxAfterTheOthers) {
    Surveys surveys;
    surveys.SpoilSecond();
    // The same error text is expected twice: after the file's name in the closing box and as a
    // line of the log.
    const QString error =
        QString::fromStdString(presentation::ErrorBoxText(ENotSimaText::Utf16(surveys.files[1])));
    TfrmMain form;
    form.show();
    const RunSeen run = RunByClick(form, surveys.files, surveys.cleanedFolder, QMessageBox::No);

    ASSERT_EQ(run.boxes.size(), 1u);
    // The spoiled file counts as failed, not as unchanged, and the third file is still cleaned: 2,
    // 0, 1.
    EXPECT_EQ(run.boxes[0].text,
              Finished(2, 0, 1) + "\n\n失敗したファイル:\n地区002.sim: " + error);
    EXPECT_EQ(run.boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(run.logs[0], "ファイル:地区001.sim\n" + kSurveyLog +
                               "\nファイル:地区002.sim\nエラー: " + error +
                               "\nファイル:地区003.sim\n" + kSurveyLog);
    EXPECT_EQ(ReadBytes(surveys.cleanedFolder / surveys.files[2].filename()),
              ReadBytes(kFixtures / "survey.cleaned.sim"));
    // A file that fails leaves nothing under its name in the output folder.
    EXPECT_FALSE(fs::exists(surveys.cleanedFolder / surveys.files[1].filename()));
}

// Given on the command line, dropped on the input box or picked in its dialog, several files
// go into the input box; the output's 参照... then picks a folder.
TEST(SeveralFiles, GivenDroppedOrPickedTheyAllGoIntoTheInputBox) {
    Surveys surveys;
    const CurrentFolder inFolder(surveys.folder);
    std::vector<QString> dialogsOpened;
    TfrmMain form([&](QFileDialog& dialog) {
        dialogsOpened.push_back(dialog.objectName());
        return std::optional<QString>(Q(surveys.cleanedFolder));
    });
    form.show();

    form.TakeArguments({"lotmend", fs::u8path("地区003.sim"), surveys.files[0], "missing.sim"});
    // The order given is kept, the relative name is completed, and the missing file is left out.
    EXPECT_EQ(form.Edit1->text(), Quoted({surveys.files[2], surveys.files[0]}));

    QMimeData mime;
    mime.setUrls(
        {QUrl::fromLocalFile(Q(surveys.files[1])), QUrl::fromLocalFile(Q(surveys.files[2]))});
    for (QLineEdit* edit : {form.Edit1, form.Edit2}) {
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &drop);
    }
    // A drop replaces what the input box held. The output box takes just the first of the dropped
    // files, without quotes.
    EXPECT_EQ(form.Edit1->text(), Quoted({surveys.files[1], surveys.files[2]}));
    EXPECT_EQ(form.Edit2->text(), Q(surveys.files[1]));

    ClickAndSettle(*form.Button2);
    EXPECT_EQ(form.Edit2->text(), Q(surveys.cleanedFolder));
    // With several inputs, Button2 opens the folder dialog and not SaveDialog1, which it opens for
    // a single file.
    EXPECT_EQ(dialogsOpened, std::vector<QString>{"FolderDialog1"});
    EXPECT_EQ(form.OpenDialog1->fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(form.FolderDialog1->fileMode(), QFileDialog::Directory);
}

}  // namespace
}  // namespace lotmend::test
