/*
 * Checks the Qt main window from outside: the layout and captions of its controls, fonts and
 * colours, the version label, the browse buttons and dropped files. Each test builds its own
 * TfrmMain and shows it where the behaviour under test needs a shown window. For the browse
 * buttons a scripted runner, handed to the form's constructor, stands in for the user: it answers
 * the dialogs in order and records how each was set up, and the test compares those records after
 * the clicks. Drops are sent to the edits as events, without a real drag.
 */
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>
#include <deque>

#include "Bevel.h"
#include "FormDriver.h"
#include "MainFrm.h"
#include "Memo.h"
#include "ProgressBar.h"
#include "VersionUtils.h"

namespace lotmend::test {
namespace {

// Tries the widget types that carry text one after another; QAbstractButton covers the push
// buttons. A control without text, such as the bevel or the progress bar, falls through to a null
// QString, which compares equal to the "" in the table.
QString CaptionOf(const QWidget& control) {
    if (auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(&control)) return edit->text();
    if (auto* memo = qobject_cast<const TMemo*>(&control)) return memo->toPlainText();
    return {};
}

TEST(MainWindow, ControlsHaveTheirNamesPlacesSizesAndCaptions) {
    struct Control {
        const char* name;
        const char* className;
        QRect geometry;  // labels size themselves to their captions: only their place counts
        QString caption;
    };
    const Control controls[] = {
        {"Label1", "QLabel", {8, 16, 0, 0}, "画地の始終点の重複を削除するSIMAファイル:"},
        {"Label2", "QLabel", {8, 64, 0, 0}, "削除後のSIMAファイル:"},
        {"Label3", "QLabel", {8, 112, 0, 0}, "ログ:"},
        {"Bevel1", "TBevel", {8, 264, 433, 9}, ""},
        {"Label4", "QLabel", {8, 272, 0, 0}, "Lotmend"},
        {"Label5", "QLabel", {8, 288, 0, 0}, "Label5"},
        {"Label6", "QLabel", {320, 272, 0, 0}, "(C) Lotmend Project"},
        {"Label7", "QLabel", {328, 288, 0, 0}, "lotmend.example"},
        {"Edit1", "QLineEdit", {8, 32, 377, 20}, ""},
        {"Button1", "QPushButton", {392, 32, 49, 21}, "参照..."},
        {"Edit2", "QLineEdit", {8, 80, 377, 20}, ""},
        {"Button2", "QPushButton", {392, 80, 49, 21}, "参照..."},
        {"ProgressBar1", "TProgressBar", {8, 240, 377, 13}, ""},
        {"Button3", "QPushButton", {392, 128, 49, 21}, "実行"},
        {"Memo1", "TMemo", {8, 128, 377, 105}, ""},
    };
    TfrmMain form;  // not shown: Label5 keeps its design caption

    // Controls are looked up by object name, so renaming one in the form fails here even if it
    // looks the same.
    for (const Control& expected : controls) {
        SCOPED_TRACE(expected.name);
        auto* control = form.findChild<QWidget*>(expected.name);
        // ASSERT rather than EXPECT: the lines below dereference the pointer.
        ASSERT_NE(control, nullptr);
        EXPECT_STREQ(control->metaObject()->className(), expected.className);
        EXPECT_EQ(control->pos(), expected.geometry.topLeft());
        // A QRect with width and height 0 is empty, which is how the label rows skip the size
        // check.
        if (!expected.geometry.isEmpty()) {
            EXPECT_EQ(control->size(), expected.geometry.size());
        }
        EXPECT_EQ(CaptionOf(*control), expected.caption);
    }

    // Tab order: the tab stops in the focus chain, from Edit1 round to Edit1.
    QStringList tabStops;
    QWidget* next = form.Edit1;
    // The focus chain is a ring, so the walk ends on coming back to Edit1; do-while lets Edit1
    // itself be counted first. Widgets that take no Tab focus are in the ring too and are passed
    // over, Memo1 among them, as it takes focus by click alone.
    do {
        if (next->focusPolicy() & Qt::TabFocus) tabStops << next->objectName();
        next = next->nextInFocusChain();
    } while (next != form.Edit1);
    EXPECT_EQ(tabStops, QStringList({"Edit1", "Button1", "Edit2", "Button2", "Button3"}));

    // The dialogs must be children of the form under these names, and be the very objects its
    // members point to.
    EXPECT_EQ(form.findChild<QFileDialog*>("OpenDialog1"), form.OpenDialog1);
    EXPECT_EQ(form.findChild<QFileDialog*>("SaveDialog1"), form.SaveDialog1);
}

TEST(MainWindow, FormFontColoursAndLogSettings) {
    TfrmMain form;

    EXPECT_EQ(form.windowTitle(), "Lotmend");
    EXPECT_EQ(form.size(), QSize(449, 316));
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);

    // Every control draws with the form's 12-pixel font, and the family really drawn has
    // Japanese, so no caption comes out as boxes.
    for (QWidget* control : form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (control->isWindow()) continue;  // the file dialogs
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_EQ(control->font().pixelSize(), 12);
    }
    // QFontInfo gives the family the system matched; the QFont itself would just repeat the family
    // asked for.
    const QString drawnFamily = QFontInfo(form.Label1->font()).family();
    EXPECT_TRUE(QFontDatabase::writingSystems(drawnFamily).contains(QFontDatabase::Japanese))
        << drawnFamily.toStdString();

    const QColor buttonFace = form.palette().color(QPalette::Button);
    EXPECT_EQ(form.palette().color(QPalette::Window), buttonFace);
    // The log has the window's own colour although it can be edited, which sets it apart from the
    // two path edits.
    EXPECT_EQ(form.Memo1->palette().color(QPalette::Base), buttonFace);
    EXPECT_NE(form.Edit1->palette().color(QPalette::Base), buttonFace);  // edits stay white

    EXPECT_FALSE(form.Memo1->isReadOnly());
    EXPECT_EQ(form.Memo1->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(form.Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(form.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(form.Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    EXPECT_EQ(form.ProgressBar1->Max(), 100);
    EXPECT_EQ(form.ProgressBar1->Position(), 0);
}

TEST(MainWindow, ShownWindowGivesTheProjectVersion) {
    TfrmMain form;
    form.show();

    // The literals are joined at compile time, so LOTMEND_PROJECT_VERSION has to be a string
    // literal.
    EXPECT_EQ(form.Label5->text(), "Version: " LOTMEND_PROJECT_VERSION);
    // Four numeric parts, as in 1.2.3.4. The comparison above uses the same macro and would pass
    // with a malformed version; this one would not.
    EXPECT_TRUE(QRegularExpression(R"(^Version: \d+\.\d+\.\d+\.\d+$)")
                    .match(form.Label5->text())
                    .hasMatch());
    EXPECT_EQ(GetExeFileVersion(), LOTMEND_PROJECT_VERSION);
}

// Answers the dialogs in turn with the given paths (nullopt: cancelled) and notes how each
// dialog was set up.
struct ScriptedDialogs {
    struct Use {
        QString name;
        QFileDialog::AcceptMode mode;
        QStringList filters;
        QString defaultSuffix;
        bool confirmsOverwrite;
    };
    // One entry for each dialog the test opens: the runner takes from the front without checking,
    // and front() on an empty deque is undefined.
    std::deque<std::optional<QString>> answers;
    std::vector<Use> uses;

    // The returned function holds a pointer to this object, so declare it before the form that
    // uses the runner; it is then destroyed after the form.
    FileDialogRunner Runner() {
        return [this](QFileDialog& dialog) {
            // Noted before the answer is given, so a cancelled dialog is recorded as well.
            uses.push_back({dialog.objectName(), dialog.acceptMode(), dialog.nameFilters(),
                            dialog.defaultSuffix(),
                            !dialog.testOption(QFileDialog::DontConfirmOverwrite)});
            const auto answer = answers.front();
            answers.pop_front();
            return answer;
        };
    }
};

TEST(MainWindow, BrowseButtonsFillThePathsAndCancelChangesNothing) {
    ScriptedDialogs dialogs;
    // Used up in click order: open, save, then both again cancelled. That puts the open dialog at
    // uses 0 and 2 and the save dialog at 1 and 3.
    dialogs.answers = {"/data/in.sim", "/data/out.sim", std::nullopt, std::nullopt};
    TfrmMain form(dialogs.Runner());
    form.show();

    ClickAndSettle(*form.Button1);
    ClickAndSettle(*form.Button2);
    EXPECT_EQ(form.Edit1->text(), "/data/in.sim");
    EXPECT_EQ(form.Edit2->text(), "/data/out.sim");

    // Both dialogs are cancelled this time, so the paths of the first round must still stand.
    ClickAndSettle(*form.Button1);
    ClickAndSettle(*form.Button2);
    EXPECT_EQ(form.Edit1->text(), "/data/in.sim");
    EXPECT_EQ(form.Edit2->text(), "/data/out.sim");

    // ASSERT, because the loops below index up to 3.
    ASSERT_EQ(dialogs.uses.size(), 4u);
    const QStringList simaFilter = {"SIMAファイル (*.sim)"};
    for (int i : {0, 2}) {
        EXPECT_EQ(dialogs.uses[i].name, "OpenDialog1");
        EXPECT_EQ(dialogs.uses[i].mode, QFileDialog::AcceptOpen);
        EXPECT_EQ(dialogs.uses[i].filters, simaFilter);
        EXPECT_EQ(dialogs.uses[i].defaultSuffix, "");
    }
    for (int i : {1, 3}) {
        EXPECT_EQ(dialogs.uses[i].name, "SaveDialog1");
        EXPECT_EQ(dialogs.uses[i].mode, QFileDialog::AcceptSave);
        EXPECT_EQ(dialogs.uses[i].filters, simaFilter);
        EXPECT_EQ(dialogs.uses[i].defaultSuffix, "sim");
        EXPECT_TRUE(dialogs.uses[i].confirmsOverwrite);
    }
}

TEST(MainWindow, DroppedFileGivesItsLocalPath) {
    TfrmMain form;
    // The space and the Japanese characters show that the edit gets the plain local path and not
    // the text of a file URL.
    const QString path = "/home/user/測量 データ/survey.sim";
    for (QLineEdit* edit : {form.Edit1, form.Edit2}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        // The events keep a pointer to the mime data, which therefore has to outlive both.
        // sendEvent delivers at once, so the results can be checked without running the event
        // loop.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &drop);

        EXPECT_EQ(edit->text(), path);
    }
}

}  // namespace
}  // namespace lotmend::test
