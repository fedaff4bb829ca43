/*
 * Drives the main window as a user does: fills in the input and output boxes, clicks Button3 and
 * checks the message box, log, progress bar and files that result. RunByClick makes the run and
 * takes a snapshot while the closing box is still up, since the bar is reset afterwards;
 * ExpectGoodRun adds the checks of a successful run. The failure tests call it after each refused
 * run to show that the same window still works.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <filesystem>

#include "BoxAnswer.h"
#include "FormFixture.h"
#include "ProgressBarControl.h"
#include "TestSupport.h"
#include "Text.h"
#include "Win32Support_win32.h"

namespace lotmend::test {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = LOTMEND_FIXTURES;
const std::wstring kSurveyLog = L"画地:1,848-1,1,\r\n画地:2,表ソ-2,1,\r\n画地:3,,1,";

// What the window showed while the box was up, and the box itself.
struct BoxMoment {
    SeenBox box;
    std::wstring log;
    // Stays -1 when no box came up, so it cannot pass for an empty bar at 0.
    LRESULT barDrawn = -1;
};

// The BoxAnswer lives only in this function, so Click must not return before the box has been
// closed. duringBox runs after the snapshot and before the box gets its answer.
BoxMoment RunByClick(TfrmMain& form, std::function<void()> duringBox = {}) {
    BoxMoment moment;
    BoxAnswer answer([&] {
        moment.log = WindowText(form.Memo1.Handle());
        moment.barDrawn = ::SendMessageW(form.ProgressBar1.Handle(), PBM_GETPOS, 0, 0);
        if (duringBox) duringBox();
    });
    Click(form.Button3);
    EXPECT_EQ(answer.Seen().size(), 1u);
    // EXPECT_EQ does not stop the function, so an absent box must not be read; the moment then
    // keeps its empty defaults.
    if (!answer.Seen().empty()) moment.box = answer.Seen().front();
    return moment;
}

void ExpectGoodRun(TfrmMain& form, const fs::path& input, const fs::path& output) {
    SetText(form.Edit1, input.wstring());
    SetText(form.Edit2, output.wstring());
    const BoxMoment moment = RunByClick(form);
    EXPECT_EQ(moment.box.caption, L"Lotmend");
    EXPECT_EQ(moment.box.text, L"重複の削除が終了しました。");
    EXPECT_FALSE(moment.box.icon);
    EXPECT_EQ(moment.box.buttons, 1);
    EXPECT_EQ(moment.log, kSurveyLog);  // the whole log before the message
    EXPECT_EQ(moment.barDrawn, form::ProgressBarControl::kDrawnSteps);  // and the bar full
    EXPECT_EQ(ReadBytes(output), ReadBytes(kFixtures / "survey.cleaned.sim"));
    // Once the box is closed the bar is back at 0, both as the form's object reports it and in the
    // native control.
    EXPECT_EQ(form.ProgressBar1.Position(), 0);
    EXPECT_EQ(::SendMessageW(form.ProgressBar1.Handle(), PBM_GETPOS, 0, 0), 0);
    EXPECT_EQ(WindowText(form.Memo1.Handle()), kSurveyLog);
}

TEST(RunButton, CleansAFileInAJapaneseFolderIntoTheLogAndEndsWithTheMessage) {
    TempDir dir;
    fs::create_directory(dir / "測量データ");
    const fs::path input = dir / "測量データ" / "画地①.sim";
    fs::copy_file(kFixtures / "survey.sim", input);
    TfrmMain form;
    form.Create();
    form.Show();

    ExpectGoodRun(form, input, dir / "測量データ" / "整理済み.sim");
    ExpectGoodRun(form, kFixtures / "survey.sim", dir / "second.sim");  // the log starts anew
}

TEST(RunButton, RunTakesNoClicksAndCannotBeClosed) {
    TempDir dir;
    ScriptedDialogs dialogs;
    TfrmMain form(dialogs.Runner());
    form.Create();
    form.Show();
    SetText(form.Edit1, (kFixtures / "survey.sim").wstring());
    SetText(form.Edit2, (dir / "out.sim").wstring());
    // Starts as true so that the test fails if the lambda is never called.
    bool closedDuringRun = true;
    RunByClick(form, [&] {  // the closing message is still part of the run
        Click(form.Button1);
        // A second run started here would bring a second box, which RunByClick's count of one
        // would catch.
        Click(form.Button3);
        ::SendMessageW(form.Handle(), WM_CLOSE, 0, 0);
        closedDuringRun = !::IsWindow(form.Handle());
    });

    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_FALSE(closedDuringRun);
    Click(form.Button1);  // after the run, clicks work again
    // One dialog in total also shows that the click during the run was dropped, not kept for
    // later.
    EXPECT_EQ(dialogs.asked.size(), 1u);
}

TEST(RunButton, FailedRunShowsTheErrorBoxAndTheWindowRunsAgain) {
    TempDir dir;
    const fs::path missing = dir / "missing.sim";
    struct Case {
        const char* name;
        fs::path input;
        fs::path output;
        // The box text must begin with textStart and end with textEnd; in the first case, whatever
        // stands between them is not compared.
        std::wstring textStart;
        std::wstring textEnd;
    };
    const Case cases[] = {
        {"input cannot be opened", missing, dir / "out.sim",
         L"ファイル \"" + missing.wstring() + L"\". ", L" は開けません."},
        {"output folder missing", kFixtures / "survey.sim", dir / "no-folder" / "out.sim",
         L"ファイル名の指定が間違っています.", L""},
        {"output is a folder", kFixtures / "survey.sim", dir.Path(),
         L"ファイルへのアクセスが拒否されました.", L""},
        {"output path empty", kFixtures / "survey.sim", "", L"ファイル名の指定が間違っています.",
         L""},
    };
    TfrmMain form;
    form.Create();
    form.Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetText(form.Edit1, c.input.wstring());
        SetText(form.Edit2, c.output.wstring());
        const BoxMoment moment = RunByClick(form);
        EXPECT_EQ(moment.box.caption, L"Lotmend");
        EXPECT_EQ(moment.box.text.rfind(c.textStart, 0), 0u) << Utf8FromWide(moment.box.text);
        EXPECT_GE(moment.box.text.size(), c.textStart.size() + c.textEnd.size());
        EXPECT_EQ(moment.box.text.substr(moment.box.text.size() - c.textEnd.size()), c.textEnd);
        // An empty textEnd matches any ending, so the whole text is compared instead.
        if (c.textEnd.empty()) {
            EXPECT_EQ(moment.box.text, c.textStart);
        }
        EXPECT_TRUE(moment.box.stopIcon);
        EXPECT_EQ(moment.box.buttons, 1);
        // From the second case on, the good run before has left its log in the memo, so an empty
        // log shows that the failed run cleared it.
        EXPECT_EQ(moment.log, L"");

        ExpectGoodRun(form, kFixtures / "survey.sim", dir / "good.sim");
        fs::remove(dir / "good.sim");
    }
}

// A file that is not SIMA text, cleaned onto itself, is refused and kept byte for byte.
TEST(RunButton, RefusesAFileThatIsNotTextAndKeepsIt) {
    using namespace std::string_literals;
    TempDir dir;
    const fs::path file = dir / "測量.sim";
    const std::wstring named = L"ファイル \"" + file.wstring() + L"\"";
    const struct {
        const char* name;
        // The s suffix counts the embedded NULs; a plain literal would end at the first. In the
        // second case the NUL is in the B01 line, after G00 and D00, hence the 3 in the message.
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {"UTF-16 with its mark",
         "\xFF\xFEG\0"
         "0\0\r\0\n\0"s,
         named + L" は UTF-16 (Unicode) で保存されています。SIMAファイルは Shift-JIS のテキストな"
                 L"ので、ANSI (Shift-JIS) で保存し直してから実行してください."},
        {"NUL in the middle", "G00,01,\r\nD00,1,a,1,\r\nB01,1,P\0\x01\r\nD99,\r\n"s,
         named + L" の 3 行目に NUL 文字があり、その後にもデータが続いています。SIMAファイル "
                 L"(テキスト) ではないため処理しませんでした."},
    };
    TfrmMain form;
    form.Create();
    form.Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(file, c.bytes);
        SetText(form.Edit1, file.wstring());
        SetText(form.Edit2, file.wstring());
        const BoxMoment moment = RunByClick(form);
        EXPECT_EQ(moment.box.caption, L"Lotmend");
        EXPECT_EQ(moment.box.text, c.text) << Utf8FromWide(moment.box.text);
        EXPECT_TRUE(moment.box.stopIcon);
        EXPECT_EQ(moment.log, L"");
        EXPECT_TRUE(ReadBytes(file) == c.bytes);
        // The input is the only name left, so the refused run leaves no output or temporary file
        // beside it.
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"測量.sim"});

        ExpectGoodRun(form, kFixtures / "survey.sim", dir / "good.sim");
        fs::remove(dir / "good.sim");
    }
}

// A bare name or a relative path in the output box is taken from the input file's folder,
// wherever the program runs, and the box then shows where the file went.
TEST(RunButton, RelativeOutputIsTakenFromTheInputFilesFolder) {
    // With the input in 測量, a typed ..\上.sim goes up one level, to 上.sim in the temporary folder
    // itself.
    const struct {
        const wchar_t* typed;
        const char* expected;  // under the temporary folder
    } cases[] = {
        {L"整理後.sim", "測量/整理後.sim"},
        {L"済み\\整理後.sim", "測量/済み/整理後.sim"},
        {L"..\\上.sim", "上.sim"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8FromWide(c.typed));
        TempDir dir;
        fs::create_directories(dir / "測量/済み");
        fs::create_directory(dir / "program");
        fs::copy_file(kFixtures / "survey.sim", dir / "測量" / "in.sim");
        // The current folder differs from the input's, so output resolved against it would land in
        // program, which must stay empty.
        const CurrentFolder inProgramFolder(dir / "program");
        TfrmMain form;
        form.Create();
        form.Show();
        SetText(form.Edit1, (dir / "測量" / "in.sim").wstring());
        SetText(form.Edit2, c.typed);
        const BoxMoment moment = RunByClick(form);

        EXPECT_EQ(moment.box.text, L"重複の削除が終了しました。");
        const fs::path expected = dir / c.expected;
        EXPECT_EQ(ReadBytes(expected), ReadBytes(kFixtures / "survey.cleaned.sim"));
        EXPECT_TRUE(fs::is_empty(dir / "program"));
        const fs::path shown = WindowText(form.Edit2);
        EXPECT_TRUE(shown.is_absolute()) << shown.u8string();
        // equivalent compares the files, not the spelling, so a path that still contains .. passes
        // too.
        EXPECT_TRUE(fs::equivalent(shown, expected)) << shown.u8string();
    }
}

}  // namespace
}  // namespace lotmend::test
