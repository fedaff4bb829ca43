/*
 * Checks how the window takes several input files at once, whether they come from the Open dialog,
 * the program's arguments or a drop. Several paths stand in the input box each in quotes with a
 * space between, while a single path stands there bare. What the input box holds also decides
 * whether the output's browse button asks for a folder or a file. No test here starts a run.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <commdlg.h>
#include <shlobj.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "TestSupport.h"
#include "ThreeSurveys.h"
#include "Text.h"

namespace lotmend::test {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = LOTMEND_FIXTURES;

// Builds the text expected for several files, in the order given. It quotes a single file too,
// which the window does not, so it suits only lists of two or more.
std::wstring Quoted(const std::vector<fs::path>& files) {
    std::wstring text;
    for (const fs::path& file : files)
        text += (text.empty() ? L"\"" : L" \"") + file.wstring() + L"\"";
    return text;
}

struct Surveys : ThreeSurveys {
    Surveys() : ThreeSurveys(kFixtures) {}
};

TEST(SeveralFiles, TheOpenDialogGivesSeveralFilesAndTheOutputsBrowseThenPicksAFolder) {
    // The first answer needs its length because it holds nulls: 9 characters of folder, names of
    // 9, 10 and 9, and a null after each of the four make 41.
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
    // The input box holds three files at this point, so a folder is asked for; after the next
    // Button1 click it holds one.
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
    const CurrentFolder inFolder(surveys.folder);
    TfrmMain form;
    form.Create();

    // Mixes bare names with a path from the fixture, out of numerical order: the box must keep the
    // order of the arguments.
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
        std::wstring list;
        // Each path ends with its own null and one more closes the list, so list.size() already
        // covers them all: 19, 8 and 13 characters and four nulls make 44.
        for (const std::wstring& path : paths) list += path + L'\0';
        list += L'\0';
        const HGLOBAL memory =
            ::GlobalAlloc(GHND, sizeof(DROPFILES) + list.size() * sizeof(wchar_t));
        auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
        drop->pFiles = sizeof(DROPFILES);
        drop->fWide = TRUE;
        std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(),
                    list.size() * sizeof(wchar_t));
        ::GlobalUnlock(memory);
        ::SendMessageW(edit, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
    }
    EXPECT_EQ(WindowText(form.Edit1),
              L"\"C:\\測量 データ\\地区001.sim\" \"C:\\b.sim\" \"D:\\地区 003.sim\"");
    // The same three files were dropped here, but an output box has room for one path, unquoted.
    EXPECT_EQ(WindowText(form.Edit2), L"C:\\測量 データ\\地区001.sim");
}

}  // namespace
}  // namespace lotmend::test
