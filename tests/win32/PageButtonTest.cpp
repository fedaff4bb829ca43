// The 図... button: the last run's page, handed to the browser through the window's seam.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "BoxAnswer.h"
#include "FormFixture.h"
#include "TestSupport.h"
#include "Text.h"

namespace lotmend::test {
namespace {

namespace fs = std::filesystem;
const fs::path kFixtures = LOTMEND_FIXTURES;

struct PageWindow {
    ScriptedDialogs dialogs;
    std::vector<std::string> pages;  // what each page opened held
    TfrmMain form{dialogs.Runner(), 96,
                  [this](const fs::path& page) { pages.push_back(ReadBytes(page)); }};
    PageWindow() {
        form.Create();
        form.Show();
    }
    // Runs with the boxes as they are; answers the box the run ends with.
    void Run() {
        BoxAnswer answer;
        Click(form.Button3);
        EXPECT_EQ(answer.Seen().size(), 1u);
    }
};

TEST(PageButton, StandsUnderRunAndOpensTheLastRunsPage) {
    TempDir dir;
    PageWindow w;
    EXPECT_EQ(WindowText(w.form.Button4), L"図...");
    RECT place{};
    ::GetWindowRect(w.form.Button4, &place);
    ::MapWindowPoints(nullptr, w.form.Handle(), reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.left, 392);
    EXPECT_EQ(place.top, 156);
    EXPECT_EQ(place.right - place.left, 49);
    EXPECT_EQ(place.bottom - place.top, 21);
    EXPECT_FALSE(::IsWindowEnabled(w.form.Button4));  // no run yet
    Click(w.form.Button4);
    EXPECT_TRUE(w.pages.empty());

    SetText(w.form.Edit1, (kFixtures / "survey.sim").wstring());
    SetText(w.form.Edit2, (dir / "out.sim").wstring());
    w.Run();
    ASSERT_TRUE(::IsWindowEnabled(w.form.Button4));
    EXPECT_EQ(::GetNextDlgTabItem(w.form.Handle(), w.form.Button3, FALSE), w.form.Button4);
    Click(w.form.Button4);
    ASSERT_EQ(w.pages.size(), 1u);
    EXPECT_EQ(Occurrences(w.pages[0], "<section class=\"file\">"), 1u);
    EXPECT_EQ(Occurrences(w.pages[0], "<polygon class=\"parcel"), 3u);
    EXPECT_NE(w.pages[0].find("survey.sim"), std::string::npos);

    // A run that fails has no page.
    SetText(w.form.Edit1, (dir / "missing.sim").wstring());
    w.Run();
    EXPECT_FALSE(::IsWindowEnabled(w.form.Button4));
}

}  // namespace
}  // namespace lotmend::test
