/*
 * Passes several files to one window by command line and by drop, then checks how the input and
 * output boxes take them and which dialog the output's button opens. The steps build on each
 * other: the folder dialog is expected while the input box still holds the two dropped files.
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
#include "FormDriver.h"
#include "MainFrm.h"
#include "TestSupport.h"
#include "ThreeSurveys.h"

namespace lotmend::test {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = LOTMEND_FIXTURES;

QString Q(const fs::path& path) { return QString::fromStdString(path.u8string()); }

// Writes paths as the input box holds several of them: a.sim and b.sim give "a.sim" "b.sim", each
// quoted and parted by one space.
QString Quoted(const std::vector<fs::path>& files) {
    QStringList quoted;
    for (const fs::path& file : files) quoted << "\"" + Q(file) + "\"";
    return quoted.join(' ');
}

struct Surveys : ThreeSurveys {
    Surveys() : ThreeSurveys(kFixtures) {}
};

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

    // The order given is kept, the relative name becomes a full path, and missing.sim is left out
    // because other files were found.
    form.TakeArguments({"lotmend", fs::u8path("地区003.sim"), surveys.files[0], "missing.sim"});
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
    EXPECT_EQ(form.Edit1->text(), Quoted({surveys.files[1], surveys.files[2]}));
    // The output box takes one path, so of the two dropped files it keeps the first, unquoted.
    EXPECT_EQ(form.Edit2->text(), Q(surveys.files[1]));

    ClickAndSettle(*form.Button2);
    EXPECT_EQ(form.Edit2->text(), Q(surveys.cleanedFolder));
    EXPECT_EQ(dialogsOpened, std::vector<QString>{"FolderDialog1"});
    EXPECT_EQ(form.OpenDialog1->fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(form.FolderDialog1->fileMode(), QFileDialog::Directory);
}

}  // namespace
}  // namespace lotmend::test
