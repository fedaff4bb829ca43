/*
 * Drives the main form with several survey files at once and compares what its boxes, log,
 * progress bar and output folders end up holding with fixed texts and fixture bytes. Input arrives
 * by the open dialog, the program's arguments, a drop, or text put straight into the edit box. The
 * tests that run the cleaning go through one helper, which fills both path boxes, clicks Run and
 * records the state behind each message box while it is still up. Expected texts are built by
 * small helpers, so a change of wording in the program is followed in one place here.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <shlobj.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BoxAnswer.h"
#include "ErrorBoxText.h"
#include "Errors.h"
#include "FormFixture.h"
#include "ProgressBarControl.h"
#include "TestSupport.h"
#include "ThreeSurveys.h"
#include "Text.h"

namespace lotmend::test {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = LOTMEND_FIXTURES;
// The log lines expected under each file's name, also for the file that needs no cleaning. There
// is no line break at the end; whoever appends more text adds it.
const std::wstring kSurveyLog = L"画地:1,848-1,1,\r\n画地:2,表ソ-2,1,\r\n画地:3,,1,";

// The opening quote gets a space before it only once the text is non-empty, so files a and b give
// "a" "b" with no space at either end.
std::wstring Quoted(const std::vector<fs::path>& files) {
    std::wstring text;
    for (const fs::path& file : files)
        text += (text.empty() ? L"\"" : L" \"") + file.wstring() + L"\"";
    return text;
}

struct Surveys : ThreeSurveys {
    Surveys() : ThreeSurveys(kFixtures) {}
};

// What the window showed while each box was up, and the boxes.
struct RunSeen {
    // The three lists run in step: logs[1] and barsDrawn[1] were read while boxes[1] was up.
    std::vector<SeenBox> boxes;
    std::vector<std::wstring> logs;
    std::vector<LRESULT> barsDrawn;
};

// Types the files and the output into the boxes and clicks Run.
RunSeen RunByClick(TfrmMain& form, const std::vector<fs::path>& files, const fs::path& output,
                   int questionAnswer) {
    SetText(form.Edit1, Quoted(files));
    SetText(form.Edit2, output.wstring());
    RunSeen run;
    // Has to be in place before the click, because the boxes come up during the run. The callback
    // writes into run by reference, so run is declared first and outlives it.
    BoxAnswer answer(
        [&] {
            run.logs.push_back(WindowText(form.Memo1.Handle()));
            run.barsDrawn.push_back(::SendMessageW(form.ProgressBar1.Handle(), PBM_GETPOS, 0, 0));
        },
        questionAnswer);
    Click(form.Button3);
    run.boxes = answer.Seen();
    return run;
}

// Finished(2, 1, 0) is the text for two files cleaned, one unchanged and none failed.
std::wstring Finished(int cleaned, int unchanged, int failed) {
    return L"重複の削除が終了しました。\n整えたファイル: " + std::to_wstring(cleaned) +
           L" 件、変更なし: " + std::to_wstring(unchanged) + L" 件、失敗: " +
           std::to_wstring(failed) + L" 件";
}

// Needs three names. after2 is the extra line that follows the second file's log, the file that is
// already clean.
std::wstring LogOf(const std::vector<std::wstring>& names, const std::wstring& after2) {
    return L"ファイル:" + names[0] + L"\r\n" + kSurveyLog + L"\r\nファイル:" + names[1] + L"\r\n" +
           kSurveyLog + L"\r\n" + after2 + L"\r\nファイル:" + names[2] + L"\r\n" + kSurveyLog;
}

TEST(SeveralFiles, TheOpenDialogGivesSeveralFilesAndTheOutputsBrowseThenPicksAFolder) {
    // The length 41 below is given because the text has NULs inside, where a plain literal would
    // stop. It is 9 characters of folder, names of 9, 10 and 9, the three NULs between them, and
    // the closing NUL.
    ScriptedDialogs dialogs;
    // As the common dialog answers for several files: the folder, then each name.
    dialogs.answers = {std::wstring(L"C:\\測量 データ\0地区001.sim\0地区 002.sim\0地区003.sim", 41),
                       L"D:\\整理済み", L"C:\\one.sim", L"C:\\out.sim"};
    TfrmMain form(dialogs.Runner());
    form.Create();

    Click(form.Button1);
    EXPECT_EQ(WindowText(form.Edit1),
              L"\"C:\\測量 データ\\地区001.sim\" \"C:\\測量 データ\\地区 002.sim\" "
              L"\"C:\\測量 データ\\地区003.sim\"");
    Click(form.Button2);
    EXPECT_EQ(WindowText(form.Edit2), L"D:\\整理済み");
    Click(form.Button1);  // one file: its path alone, and the Save dialog for the output
    EXPECT_EQ(WindowText(form.Edit1), L"C:\\one.sim");
    Click(form.Button2);
    EXPECT_EQ(WindowText(form.Edit2), L"C:\\out.sim");

    ASSERT_EQ(dialogs.asked.size(), 4u);
    EXPECT_EQ(dialogs.asked[0].name, L"OpenDialog1");
    EXPECT_NE(dialogs.asked[0].flags & OFN_ALLOWMULTISELECT, 0u);
    EXPECT_EQ(dialogs.asked[1].name, L"FolderDialog1");
    EXPECT_TRUE(dialogs.asked[1].folder);
    EXPECT_EQ(dialogs.asked[3].name, L"SaveDialog1");
    EXPECT_FALSE(dialogs.asked[3].folder);
}

// What dropping files on lotmend.exe or its shortcut, or "Send to", gives the program.
TEST(SeveralFiles, FilesGivenToTheProgramAllGoIntoTheInputBox) {
    Surveys surveys;
    // Two of the arguments are bare names, which resolve to full paths only while this is the
    // current folder.
    const CurrentFolder inFolder(surveys.folder);
    TfrmMain form;
    form.Create();

    form.TakeArguments({L"lotmend.exe", L"地区003.sim", surveys.files[0], L"地区002.sim"});
    EXPECT_EQ(WindowText(form.Edit1),
              Quoted({surveys.files[2], surveys.files[0], surveys.files[1]}));
    EXPECT_EQ(WindowText(form.Edit2), L"");
}

TEST(SeveralFiles, FilesDroppedOnTheInputBoxAllGoThereAndTheOutputBoxTakesTheFirst) {
    const std::vector<std::wstring> paths = {L"C:\\測量 データ\\地区001.sim", L"C:\\b.sim",
                                             L"D:\\地区 003.sim"};
    TfrmMain form;
    form.Create();
    for (const HWND edit : {form.Edit1, form.Edit2}) {
        // Each path ends in a NUL and one more NUL ends the list: 20 + 9 + 14 + 1 = 44 characters
        // here.
        std::wstring list;
        for (const std::wstring& path : paths) list += path + L'\0';
        list += L'\0';
        // A new block for each box, since whoever receives WM_DROPFILES is the one to free it.
        // GHND zeroes it, so the header fields not set below are 0.
        const HGLOBAL memory =
            ::GlobalAlloc(GHND, sizeof(DROPFILES) + list.size() * sizeof(wchar_t));
        auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
        // The offset from the start of the header to the first path; fWide marks the paths as
        // UTF-16.
        drop->pFiles = sizeof(DROPFILES);
        drop->fWide = TRUE;
        std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(),
                    list.size() * sizeof(wchar_t));
        ::GlobalUnlock(memory);
        ::SendMessageW(edit, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
    }
    EXPECT_EQ(WindowText(form.Edit1),
              L"\"C:\\測量 データ\\地区001.sim\" \"C:\\b.sim\" \"D:\\地区 003.sim\"");
    EXPECT_EQ(WindowText(form.Edit2), L"C:\\測量 データ\\地区001.sim");
}

TEST(SeveralFiles, ARunIntoAnotherFolderEndsWithOneMessageThatCounts) {
    Surveys surveys;
    TfrmMain form;
    form.Create();
    form.Show();
    // No question is expected, so IDNO is a guard: a question would show up as a different box
    // text.
    const RunSeen run = RunByClick(form, surveys.files, surveys.cleanedFolder, IDNO);

    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(run.boxes[0].caption, L"Lotmend");
    EXPECT_EQ(run.boxes[0].text, Finished(2, 1, 0));
    EXPECT_FALSE(run.boxes[0].icon);
    EXPECT_EQ(run.boxes[0].buttons, 1);
    EXPECT_EQ(run.logs[0], LogOf({L"地区001.sim", L"地区002.sim", L"地区003.sim"},
                                 L"変更なし: 元のファイルと同じ内容で書き出しました"));
    // The bar is full while the message is up and back at 0 once it is answered.
    EXPECT_EQ(run.barsDrawn[0], form::ProgressBarControl::kDrawnSteps);
    EXPECT_EQ(::SendMessageW(form.ProgressBar1.Handle(), PBM_GETPOS, 0, 0), 0);
    // The unchanged file is written to the other folder too, so all three must be there.
    for (const fs::path& file : surveys.files)
        EXPECT_EQ(ReadBytes(surveys.cleanedFolder / file.filename()),
                  ReadBytes(kFixtures / "survey.cleaned.sim"));
    EXPECT_EQ(ReadBytes(surveys.files[0]), ReadBytes(kFixtures / "survey.sim"));
}

TEST(SeveralFiles, InTheirOwnFolderAfterTheQuestionAndNothingOnNo) {
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        Surveys surveys;
        TfrmMain form;
        form.Create();
        form.Show();
        const RunSeen run = RunByClick(form, surveys.files, surveys.folder, answer);

        // Leaves the test on a wrong count, before boxes[1] or logs[1] could be read out of range.
        ASSERT_EQ(run.boxes.size(), answer == IDYES ? 2u : 1u);
        EXPECT_EQ(run.boxes[0].text, L"元のファイルを整えたファイルで置き換えますか？");
        EXPECT_TRUE(run.boxes[0].question);
        EXPECT_TRUE(run.boxes[0].warningIcon);
        const std::string cleaned = ReadBytes(kFixtures / "survey.cleaned.sim");
        // Holds for both answers, as the second survey is clean from the start.
        EXPECT_EQ(ReadBytes(surveys.files[1]), cleaned);
        if (answer == IDNO) {
            EXPECT_EQ(ReadBytes(surveys.files[0]), ReadBytes(kFixtures / "survey.sim"));
            EXPECT_EQ(WindowText(form.Memo1.Handle()), L"");
            continue;
        }
        EXPECT_EQ(run.boxes[1].text, Finished(2, 1, 0));
        // Index 1, because logs[0] was taken while the question was up, before the run.
        EXPECT_EQ(run.logs[1], LogOf({L"地区001.sim", L"地区002.sim", L"地区003.sim"},
                                     L"変更なし: 整えるところがないため、書き直していません"));
        EXPECT_EQ(ReadBytes(surveys.files[0]), cleaned);
        EXPECT_EQ(ReadBytes(surveys.files[2]), cleaned);
        EXPECT_EQ(surveys.dir.Names(), (std::vector<std::string>{"整理済み", "測量 データ"}));
    }
}

// The second file is not SIMA text: its error goes into the log under its name, the third is
// cleaned all the same, and the end is the error box with the failed file and its error.
TEST(SeveralFiles, AFailingFileInTheMiddleEndsInTheErrorBoxAfterTheOthers) {
    Surveys surveys;
    surveys.SpoilSecond();
    // Built from the same error type and path that the run should report, so only the text around
    // it is spelled out in this test.
    const std::wstring error =
        WideFromUtf8(presentation::ErrorBoxText(ENotSimaText::Utf16(surveys.files[1])));
    TfrmMain form;
    form.Create();
    form.Show();
    const RunSeen run = RunByClick(form, surveys.files, surveys.cleanedFolder, IDNO);

    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(run.boxes[0].caption, L"Lotmend");
    EXPECT_EQ(run.boxes[0].text,
              Finished(2, 0, 1) + L"\n\n失敗したファイル:\n地区002.sim: " + error);
    EXPECT_TRUE(run.boxes[0].stopIcon);
    EXPECT_EQ(run.logs[0], L"ファイル:地区001.sim\r\n" + kSurveyLog +
                               L"\r\nファイル:地区002.sim\r\nエラー: " + error +
                               L"\r\nファイル:地区003.sim\r\n" + kSurveyLog);
    const fs::path out = surveys.cleanedFolder;
    EXPECT_EQ(ReadBytes(out / surveys.files[2].filename()),
              ReadBytes(kFixtures / "survey.cleaned.sim"));
    // A failed file leaves no output behind, which is why the next run finds two files of the same
    // name and not three.
    EXPECT_FALSE(fs::exists(out / surveys.files[1].filename()));

    // The window runs again.
    const RunSeen again = RunByClick(form, {surveys.files[0], surveys.files[2]}, out, IDYES);
    ASSERT_EQ(again.boxes.size(), 2u);  // the two files there are replaced after the question
    EXPECT_EQ(again.boxes[0].text, L"フォルダー \"" + out.wstring() +
                                       L"\" には同じ名前のファイルが 2 件あります。"
                                       L"整えたファイルで置き換えますか？");
    EXPECT_EQ(again.boxes[1].text, Finished(2, 0, 0));
}

}  // namespace
}  // namespace lotmend::test
