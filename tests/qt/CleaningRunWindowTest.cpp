/*
 * Drives the main window through its buttons and checks the files written, the log, the progress
 * bar and the message boxes. A box blocks the click that raised it, so a ModalBoxAnswer is set up
 * before each run; its callback reads the window while the box is up. RunByClick gathers that
 * moment and ExpectGoodRun compares it with a successful run. Tests of failing runs follow each
 * failure with a good run in the same window, so state left behind by the failure shows up.
 */
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <cerrno>
#include <cstring>
#include <new>

#include "Button.h"
#include "Errors.h"
#include "FormFont.h"
#include "FormDriver.h"
#include "MainFrm.h"
#include "Memo.h"
#include "ModalBoxAnswer.h"
#include "ProgressBar.h"
#include "TestSupport.h"

namespace lotmend::test {
namespace {

const std::filesystem::path kFixtures = LOTMEND_FIXTURES;
const QString kSurveyLog = "画地:1,848-1,1,\n画地:2,表ソ-2,1,\n画地:3,,1,";

// The path goes through UTF-8, which is what fromStdString reads, so Japanese file names survive.
QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.u8string()); }

// What the window showed while a box was up, and the box itself.
struct BoxMoment {
    SeenBox box;
    QString log;
    // The value the bar has while the box is up, before the run's end sets it back to 0.
    int barDrawn;
    int barFull;
    bool barPaintable;  // the bar paints itself again, as the window under the box is drawn
};

// Clicks Run and answers the one box that the run ends with, after `questions` answered yes.
BoxMoment RunByClick(TfrmMain& form, std::size_t questions = 0) {
    QString log;
    int barDrawn = -1;
    bool barPaintable = false;
    // The callback overwrites these locals, so after a question they must hold what the window
    // showed at the closing box. For a full device that is the whole log, which is not there yet
    // when the question is asked.
    ModalBoxAnswer answer(
        [&] {
            log = form.Memo1->toPlainText();
            barDrawn = form.ProgressBar1->value();
            barPaintable = form.ProgressBar1->updatesEnabled();
        },
        QMessageBox::Yes);
    ClickAndSettle(*form.Button3);
    // An ASSERT cannot be used in a function that returns a value, so a wrong number of boxes does
    // not stop here. The bound in the loop and the early return below keep the reads inside the
    // list.
    EXPECT_EQ(answer.Seen().size(), questions + 1);
    for (std::size_t i = 0; i < questions && i < answer.Seen().size(); ++i)
        EXPECT_TRUE(answer.Seen()[i].question);
    if (answer.Seen().empty()) return {};
    return {answer.Seen().back(), log, barDrawn, form.ProgressBar1->maximum(), barPaintable};
}

void ExpectGoodRun(TfrmMain& form, const std::filesystem::path& output) {
    const BoxMoment moment = RunByClick(form);
    EXPECT_EQ(moment.box.title, "Lotmend");
    EXPECT_EQ(moment.box.text, "重複の削除が終了しました。");
    EXPECT_EQ(moment.box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(moment.box.buttonCount, 1);
    // The box's text in the form's proportional family, not a fixed-pitch fallback.
    EXPECT_EQ(moment.box.fontFamily, QFontInfo(FormFont()).family());
    EXPECT_EQ(moment.log, kSurveyLog);           // the whole log before the message
    EXPECT_EQ(moment.barDrawn, moment.barFull);  // and the bar full
    EXPECT_TRUE(moment.barPaintable);
    EXPECT_EQ(ReadBytes(output), ReadBytes(kFixtures / "survey.cleaned.sim"));
    // Once the box is answered the bar is back at 0 and painting, while the log stays for the user
    // to read.
    EXPECT_EQ(form.ProgressBar1->Position(), 0);
    EXPECT_EQ(form.ProgressBar1->value(), 0);
    EXPECT_TRUE(form.ProgressBar1->updatesEnabled());
    EXPECT_EQ(form.Memo1->toPlainText(), kSurveyLog);
}

TEST(RunButton, CleansTheFileIntoTheLogAndEndsWithTheMessage) {
    TempDir dir;
    TfrmMain form;
    form.show();
    form.Edit1->setText(Q(kFixtures / "survey.sim"));
    form.Edit2->setText(Q(dir / "out.sim"));

    ExpectGoodRun(form, dir / "out.sim");
}

TEST(RunButton, RunTakesNoClicksAndCannotBeClosed) {
    TempDir dir;
    int dialogsOpened = 0;
    // Stands in for the file dialog: it counts the call and returns no file, so nothing modal
    // opens.
    TfrmMain form([&](QFileDialog&) {
        ++dialogsOpened;
        return std::optional<QString>();
    });
    form.show();
    form.Edit1->setText(Q(kFixtures / "survey.sim"));
    form.Edit2->setText(Q(dir / "out.sim"));
    // Starts as true so that the check below also fails if the callback never runs.
    bool closed = true;
    ModalBoxAnswer answer([&] {  // the closing message is still part of the run
        form.Button1->click();
        form.Button3->click();
        // Delivers events still waiting, so a click that was merely put off would take effect
        // here, while the box is up.
        QCoreApplication::processEvents();
        closed = form.close();
    });
    ClickAndSettle(*form.Button3);

    // A second run would have ended with a box of its own.
    EXPECT_EQ(answer.Seen().size(), 1u);  // no second run
    EXPECT_EQ(dialogsOpened, 0);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(form.isVisible());

    ClickAndSettle(*form.Button1);  // after the run, clicks work again
    EXPECT_EQ(dialogsOpened, 1);
}

TEST(RunButton, FailedRunShowsTheErrorBoxAndTheWindowRunsAgain) {
    TempDir dir;
    const std::filesystem::path missing = dir / "missing.sim";
    struct Case {
        const char* name;
        std::filesystem::path input;
        std::filesystem::path output;
        QString errorText;
        QString logAtError;
        std::size_t questions = 0;  // the device is asked about first
    };
    // An empty log means the run failed before any parcel was logged. The case with one question
    // expects two boxes: the question, answered yes, and then the error.
    const Case cases[] = {
        {"input cannot be opened", missing, dir / "out.sim",
         "ファイル \"" + Q(missing) + "\". " + std::strerror(ENOENT) + " は開けません.", ""},
        // Fails on closing, when every parcel has been logged: the log must be on screen.
        {"output device full", kFixtures / "survey.sim", "/dev/full", "ディスクがいっぱいです.",
         kSurveyLog, 1},
        {"output folder missing", kFixtures / "survey.sim", dir / "no-folder" / "out.sim",
         "ファイル名の指定が間違っています.", ""},
        {"output is a folder", kFixtures / "survey.sim", dir.Path(),
         "ファイルへのアクセスが拒否されました.", ""},
        {"output path empty", kFixtures / "survey.sim", "", "ファイル名の指定が間違っています.",
         ""},
    };
    // One window serves all the cases, so each run starts from what the previous one left.
    TfrmMain form;
    form.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.Edit1->setText(Q(c.input));
        form.Edit2->setText(Q(c.output));
        const BoxMoment moment = RunByClick(form, c.questions);
        EXPECT_EQ(moment.box.title, "Lotmend");
        EXPECT_EQ(moment.box.text, c.errorText);
        EXPECT_EQ(moment.box.icon, QMessageBox::Critical);
        EXPECT_EQ(moment.box.buttonCount, 1);
        EXPECT_EQ(moment.log, c.logAtError);
        EXPECT_TRUE(moment.barPaintable);

        form.Edit1->setText(Q(kFixtures / "survey.sim"));
        form.Edit2->setText(Q(dir / "good.sim"));
        ExpectGoodRun(form, dir / "good.sim");
        // Without this the next good run could pass on the file left by this one.
        std::filesystem::remove(dir / "good.sim");
    }
}

// A file that is not SIMA text, cleaned onto itself, is refused and kept byte for byte.
TEST(RunButton, RefusesAFileThatIsNotTextAndKeepsIt) {
    using namespace std::string_literals;
    TempDir dir;
    const std::filesystem::path file = dir / "測量.sim";
    const QString named = "ファイル \"" + Q(file) + "\"";
    const struct {
        const char* name;
        // The s suffix keeps the bytes behind a NUL, where a plain literal would end. The first
        // literal is split after "G\0" because a following 0 would be read as part of the same
        // octal escape.
        std::string bytes;
        QString text;
    } cases[] = {
        {"UTF-16 with its mark",
         "\xFF\xFEG\0"
         "0\0\r\0\n\0"s,
         named + " は UTF-16 (Unicode) で保存されています。SIMAファイルは Shift-JIS のテキストな"
                 "ので、ANSI (Shift-JIS) で保存し直してから実行してください."},
        {"NUL in the middle", "G00,01,\r\nD00,1,a,1,\r\nB01,1,P\0\x01\r\nD99,\r\n"s,
         named + " の 3 行目に NUL 文字があり、その後にもデータが続いています。SIMAファイル "
                 "(テキスト) ではないため処理しませんでした."},
    };
    TfrmMain form;
    form.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(file, c.bytes);
        // Input and output are the same file, so opening the output for writing before the refusal
        // would destroy the data compared below.
        form.Edit1->setText(Q(file));
        form.Edit2->setText(Q(file));
        const BoxMoment moment = RunByClick(form);
        EXPECT_EQ(moment.box.title, "Lotmend");
        EXPECT_EQ(moment.box.text, c.text);
        EXPECT_EQ(moment.box.icon, QMessageBox::Critical);
        EXPECT_EQ(moment.log, "");
        EXPECT_TRUE(ReadBytes(file) == c.bytes);
        // No other file, such as a half-written output, may stay beside the input. This is also
        // why good.sim has to be removed at the end of each case.
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"測量.sim"});

        form.Edit1->setText(Q(kFixtures / "survey.sim"));
        form.Edit2->setText(Q(dir / "good.sim"));
        ExpectGoodRun(form, dir / "good.sim");
        std::filesystem::remove(dir / "good.sim");
    }
}

// A bare name or a relative path in the output box is taken from the input file's folder,
// wherever the program runs, and the box then shows where the file went.
TEST(RunButton, RelativeOutputIsTakenFromTheInputFilesFolder) {
    const struct {
        const char* typed;
        // "../上.sim" starts from 測量, the input's folder, and so ends up directly in the temporary
        // folder.
        const char* expected;  // under the temporary folder
    } cases[] = {
        {"整理後.sim", "測量/整理後.sim"},
        {"済み/整理後.sim", "測量/済み/整理後.sim"},
        {"../上.sim", "上.sim"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TempDir dir;
        // The output folders must exist beforehand, as a run into a missing folder ends with an
        // error.
        std::filesystem::create_directories(dir / "測量/済み");
        std::filesystem::create_directory(dir / "program");
        std::filesystem::copy_file(kFixtures / "survey.sim", dir / "測量/in.sim");
        // A relative path wrongly taken from the working folder would leave its file in "program",
        // which must still be empty after the run. Declared after dir, this object is destroyed
        // before the temporary folder is.
        const CurrentFolder inProgramFolder(dir / "program");
        TfrmMain form;
        form.show();
        form.Edit1->setText(Q(dir / "測量/in.sim"));
        form.Edit2->setText(QString::fromUtf8(c.typed));
        const BoxMoment moment = RunByClick(form);

        EXPECT_EQ(moment.box.text, "重複の削除が終了しました。");
        const std::filesystem::path expected = dir / c.expected;
        EXPECT_EQ(ReadBytes(expected), ReadBytes(kFixtures / "survey.cleaned.sim"));
        EXPECT_TRUE(std::filesystem::is_empty(dir / "program"));
        const std::filesystem::path shown =
            std::filesystem::u8path(form.Edit2->text().toStdString());
        EXPECT_TRUE(shown.is_absolute()) << shown;
        // Compares the files, not the spelling, so a shown path that still contains ".." passes
        // too. It needs both paths to exist and throws otherwise.
        EXPECT_TRUE(std::filesystem::equivalent(shown, expected)) << shown;
    }
}

// Any handler's error, not just the run's, reaches the same box.
class ThrowingObject : public QObject {
public:
    explicit ThrowingObject(std::function<void()> raise) : raise_(std::move(raise)) {}
    // Throws from inside event delivery, the way a failing click handler would.
    bool event(QEvent*) override {
        raise_();
        return true;
    }

private:
    std::function<void()> raise_;
};

TEST(ErrorBox, ShowsTheErrorTextWithItsClosingPeriod) {
    struct Case {
        std::function<void()> raise;
        QString text;
    };
    // The list error's text ends in ")", which sorts below the period, so none is added after
    // "(7)".
    const Case cases[] = {
        {[] { throw std::bad_alloc(); }, "メモリが不足しています."},
        {[] { throw EListError(7); }, "リストのインデックスが範囲を超えています (7)"},
        {[] { throw EInOutError(EInOutError::kDiskFull); }, "ディスクがいっぱいです."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ThrowingObject receiver(c.raise);
        // Must exist before the event is sent, because the box opens and is answered inside
        // sendEvent.
        ModalBoxAnswer answer;
        QEvent event(QEvent::User);
        // sendEvent calls the receiver directly, so the exception has to be caught on the way back
        // for the checks below to be reached.
        QCoreApplication::sendEvent(&receiver, &event);

        ASSERT_EQ(answer.Seen().size(), 1u);
        EXPECT_EQ(answer.Seen()[0].text, c.text);
        EXPECT_EQ(answer.Seen()[0].title, "Lotmend");
        EXPECT_EQ(answer.Seen()[0].icon, QMessageBox::Critical);
        EXPECT_EQ(answer.Seen()[0].fontFamily, QFontInfo(FormFont()).family());
    }
}

}  // namespace
}  // namespace lotmend::test
