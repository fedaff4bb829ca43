// The 図... button: the last run's page, handed to the browser through the window's seam.

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include "Button.h"
#include "FormDescription.h"
#include "FormDriver.h"
#include "MainFrm.h"
#include "ModalBoxAnswer.h"
#include "TestSupport.h"

namespace lotmend::test {
namespace {

namespace fs = std::filesystem;
const fs::path kFixtures = LOTMEND_FIXTURES;

QString Q(const fs::path& path) { return QString::fromStdString(path.u8string()); }

struct PageWindow {
    std::vector<std::string> pages;  // what each page opened held
    TfrmMain form{[](QFileDialog&) { return std::optional<QString>(); },
                  [this](const fs::path& page) { pages.push_back(ReadBytes(page)); }};
    PageWindow() { form.show(); }
    // Runs with the boxes as they are; answers the box the run ends with.
    void Run() {
        ModalBoxAnswer answer;
        ClickAndSettle(*form.Button3);
        EXPECT_EQ(answer.Seen().size(), 1u);
    }
};

TEST(PageButton, StandsUnderRunAndOpensTheLastRunsPage) {
    TempDir dir;
    PageWindow w;
    EXPECT_EQ(w.form.Button4->text(), "図...");
    EXPECT_EQ(w.form.Button4->geometry(), QRect(392, 156, 49, 21));
    EXPECT_FALSE(w.form.Button4->isEnabled());  // no run yet
    ClickAndSettle(*w.form.Button4);
    EXPECT_TRUE(w.pages.empty());

    w.form.Edit1->setText(Q(kFixtures / "survey.sim"));
    w.form.Edit2->setText(Q(dir / "out.sim"));
    w.Run();
    ASSERT_TRUE(w.form.Button4->isEnabled());
    ClickAndSettle(*w.form.Button4);
    ASSERT_EQ(w.pages.size(), 1u);
    EXPECT_EQ(Occurrences(w.pages[0], "<section class=\"file\">"), 1u);
    EXPECT_EQ(Occurrences(w.pages[0], "<polygon class=\"parcel"), 3u);
    EXPECT_NE(w.pages[0].find("survey.sim"), std::string::npos);

    // A run that fails has no page.
    w.form.Edit1->setText(Q(dir / "missing.sim"));
    w.Run();
    EXPECT_FALSE(w.form.Button4->isEnabled());
}

}  // namespace
}  // namespace lotmend::test
