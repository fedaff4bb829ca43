/*
 * Builds the real main window in the test process and compares what it holds and does with the
 * form description and with scripted input. The first tests read the window's state: controls, tab
 * order, font, colours and version text. The later ones drive it by clicks, keys, command-line
 * arguments and drops, then read the edit boxes. File dialogs never open for real where
 * ScriptedDialogs is passed to the form: its runner supplies the path and records the dialog's
 * settings. Each window test makes its own TfrmMain, so no state passes from one to the next.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>
#include <QUrl>
#include <deque>
#include <filesystem>

#include "Bevel.h"
#include "Button.h"
#include "FormDescription.h"
#include "FormDriver.h"
#include "MainFrm.h"
#include "Memo.h"
#include "ProgressBar.h"
#include "TestSupport.h"
#include "Translations.h"
#include "Utf8.h"
#include "VersionUtils.h"

namespace lotmend::test {
namespace {

// Gives the text a control shows, whichever class holds it. A control of another class, such as
// the bevel or the progress bar, gives an empty string, so its entry in the table must have an
// empty caption to match.
QString CaptionOf(const QWidget& control) {
    if (auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(&control)) return edit->text();
    if (auto* memo = qobject_cast<const TMemo*>(&control)) return memo->toPlainText();
    return {};
}

// Names the exact class expected for a role. The result is compared with
// metaObject()->className(), which reports the most derived class that has its own meta-object, so
// a plain QPushButton in place of a TButton fails.
const char* ClassOf(form::Role role) {
    switch (role) {
        case form::Role::Label:
            return "QLabel";
        case form::Role::Bevel:
            return "TBevel";
        case form::Role::Edit:
            return "QLineEdit";
        case form::Role::Button:
            return "TButton";
        case form::Role::ProgressBar:
            return "TProgressBar";
        case form::Role::Memo:
            return "TMemo";
    }
    // Reached only by a value outside the cases above; the empty name equals no class name, so the
    // comparison fails instead of passing unnoticed.
    return "";
}

TEST(MainWindow, ControlsAreThoseOfTheFormDescription) {
    TfrmMain form;  // not shown: Label5 keeps its design caption

    for (const form::ControlSpec& spec : form::kControls) {
        SCOPED_TRACE(std::string(spec.name));
        auto* control = form.findChild<QWidget*>(FromUtf8(spec.name));
        // Ends the whole test at the first missing control, because the lines below dereference
        // the pointer.
        ASSERT_NE(control, nullptr);
        EXPECT_STREQ(control->metaObject()->className(), ClassOf(spec.role));
        EXPECT_EQ(control->pos(), QPoint(spec.rect.left, spec.rect.top));
        // Labels size themselves to their captions: only their place counts.
        if (spec.role != form::Role::Label) {
            EXPECT_EQ(control->size(), QSize(spec.rect.width, spec.rect.height));
        }
        EXPECT_EQ(CaptionOf(*control), FromUtf8(spec.caption));
    }

    // Tab order: the tab stops in the focus chain, from Edit1 round to Edit1, against the
    // table's tab stops in their order.
    QStringList expectedStops;
    for (const form::ControlSpec* spec : form::TabStops()) expectedStops << FromUtf8(spec->name);
    QStringList tabStops;
    // The focus chain is a ring, so the walk ends when it is back at Edit1. The do loop tests
    // after the step; a plain while loop would stop before counting anything.
    QWidget* next = form.Edit1;
    do {
        // Controls that take focus only by click, as Memo1 does, are in the chain too but lack the
        // TabFocus bit and are passed over.
        if (next->focusPolicy() & Qt::TabFocus) tabStops << next->objectName();
        next = next->nextInFocusChain();
    } while (next != form.Edit1);
    EXPECT_EQ(tabStops, expectedStops);

    EXPECT_EQ(form.findChild<QFileDialog*>("OpenDialog1"), form.OpenDialog1);
    EXPECT_EQ(form.findChild<QFileDialog*>("SaveDialog1"), form.SaveDialog1);
}

TEST(MainWindow, FormFontColoursAndLogSettings) {
    TfrmMain form;

    EXPECT_EQ(form.windowTitle(), FromUtf8(form::kTitle));
    EXPECT_EQ(form.size(), QSize(form::kClientWidth, form::kClientHeight));
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);

    // Every control draws with the form's font, and the family really drawn has Japanese
    // and is proportional, so no caption comes out as boxes or in a fixed pitch.
    for (QWidget* control : form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Dialogs owned by the form count as its direct children although they are windows of
        // their own, so the form's font is not demanded of them.
        if (control->isWindow()) continue;  // the file dialogs
        SCOPED_TRACE(control->objectName().toStdString());
        // pixelSize() is -1 for a font sized in points, so this also checks that the size was set
        // in pixels.
        EXPECT_EQ(control->font().pixelSize(), form::kFontPixelHeight);
        EXPECT_EQ(control->font().family(), FromUtf8(form::kFontFace));
    }
    // font() gives the family asked for, while QFontInfo gives the one the system matched to it.
    // The two differ when the requested face is not installed, so only the matched one tells what
    // is drawn.
    const QFontInfo drawn(form.Label1->font());
    EXPECT_TRUE(QFontDatabase::writingSystems(drawn.family()).contains(QFontDatabase::Japanese))
        << drawn.family().toStdString();
    EXPECT_FALSE(drawn.fixedPitch()) << drawn.family().toStdString();

    const QColor buttonFace = form.palette().color(QPalette::Button);
    EXPECT_EQ(form.palette().color(QPalette::Window), buttonFace);
    EXPECT_EQ(form.Memo1->palette().color(QPalette::Base), buttonFace);
    EXPECT_NE(form.Edit1->palette().color(QPalette::Base), buttonFace);  // edits stay white

    EXPECT_FALSE(form.Memo1->isReadOnly());
    // The memo can be typed in, yet Tab skips it: ClickFocus keeps it out of the tab stops that
    // the first test collects.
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

    EXPECT_EQ(form.Label5->text(), "Version: " LOTMEND_PROJECT_VERSION);
    EXPECT_EQ(FooterVersionCaption(), "Version: " LOTMEND_PROJECT_VERSION);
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
        // The reverse of Qt's option, which is set to switch the question off.
        bool confirmsOverwrite;
    };
    // Taken from the front, one for each dialog opened. A test must queue at least as many answers
    // as it opens dialogs, since front() on an empty deque is undefined.
    std::deque<std::optional<QString>> answers;
    std::vector<Use> uses;

    // The returned function keeps a pointer to this object, so the object must stay in place and
    // outlive the form that uses the runner. The tests declare it before the form for that reason.
    FileDialogRunner Runner() {
        return [this](QFileDialog& dialog) {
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
    dialogs.answers = {"/data/in.sim", "/data/out.sim", std::nullopt, std::nullopt};
    TfrmMain form(dialogs.Runner());
    form.show();

    ClickAndSettle(*form.Button1);
    ClickAndSettle(*form.Button2);
    EXPECT_EQ(form.Edit1->text(), "/data/in.sim");
    EXPECT_EQ(form.Edit2->text(), "/data/out.sim");

    ClickAndSettle(*form.Button1);
    ClickAndSettle(*form.Button2);
    EXPECT_EQ(form.Edit1->text(), "/data/in.sim");
    EXPECT_EQ(form.Edit2->text(), "/data/out.sim");

    // Stops here on a wrong count, because the loops below index up to 3.
    ASSERT_EQ(dialogs.uses.size(), 4u);
    const QStringList simaFilter = {FromUtf8(form::kSimaFilterName)};
    // The clicks alternate between Button1 and Button2, so uses 0 and 2 are the open dialog and 1
    // and 3 the save dialog. The second of each pair was cancelled and must have been set up just
    // like the first.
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
        EXPECT_EQ(dialogs.uses[i].defaultSuffix, FromUtf8(form::kSaveDefaultExtension));
        EXPECT_TRUE(dialogs.uses[i].confirmsOverwrite);
    }
}

// Enter, on the main keys or the keypad, presses the focused button as Space does.
TEST(MainWindow, EnterPressesTheFocusedButton) {
    ScriptedDialogs dialogs;
    dialogs.answers = {"/data/a.sim", "/data/b.sim", "/data/c.sim"};
    TfrmMain form(dialogs.Runner());
    form.show();
    // The answers show which key did what. Return puts a.sim in Edit1, Enter puts b.sim in Edit2,
    // and Space replaces a.sim with c.sim. Had Return done nothing, Edit2 would have received
    // a.sim and one answer would be left over.
    const struct {
        TButton* button;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } presses[] = {
        {form.Button1, Qt::Key_Return, Qt::NoModifier},
        {form.Button2, Qt::Key_Enter, Qt::KeypadModifier},
        {form.Button1, Qt::Key_Space, Qt::NoModifier},
    };
    for (const auto& press : presses) {
        press.button->setFocus();
        QTest::keyClick(press.button, press.key, press.modifiers);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(form.Edit1->text(), "/data/c.sim");
    EXPECT_EQ(form.Edit2->text(), "/data/b.sim");
    EXPECT_TRUE(dialogs.answers.empty());
}

// On a Japanese desktop Qt's own texts in the dialogs are Japanese; the form's are its own.
TEST(QtTranslations, JapaneseLocaleGivesQtsDialogTextsInJapanese) {
    const char* const overwriteQuestion = "%1 already exists.\nDo you want to replace it?";
    // Looked up before the translator is installed, so it must come back as the source text; that
    // proves the later difference is due to the translator.
    const QString english = QCoreApplication::translate("QFileDialog", overwriteQuestion);
    QTranslator* japanese =
        InstallQtTranslations(*QCoreApplication::instance(), QLocale(QLocale::Japanese));
    ASSERT_NE(japanese, nullptr);
    const QString translated = QCoreApplication::translate("QFileDialog", overwriteQuestion);
    // Removed before the expectations, so that even when one fails the tests that follow run
    // without Japanese texts.
    QCoreApplication::removeTranslator(japanese);
    delete japanese;

    EXPECT_EQ(english, overwriteQuestion);
    EXPECT_NE(translated, english);
    // The placeholder must survive translation, or the file's name could not be put into the
    // question.
    EXPECT_TRUE(translated.contains(QStringLiteral("%1"))) << translated.toStdString();
    EXPECT_EQ(InstallQtTranslations(*QCoreApplication::instance(), QLocale(QLocale::C)), nullptr);
}

// `lotmend FILE`, which the desktop entry runs for a file opened with the program: the input
// box gets the file's full path, and nothing else happens.
TEST(MainWindow, FileGivenToTheProgramGoesIntoTheInputBoxAndNothingRuns) {
    namespace fs = std::filesystem;
    const TempDir dir;
    fs::create_directory(dir / "測量 データ");
    fs::copy_file(fs::path(LOTMEND_FIXTURES) / "survey.sim", dir / "測量 データ" / "画地.sim");
    // Makes the bare file name below resolve inside the folder with the Japanese name and the
    // space. Declared after dir, it is destroyed before it.
    const CurrentFolder inDir(dir / "測量 データ");
    TfrmMain form;
    form.show();

    // The first argument is the program's own name and is not taken as a file. second.sim does not
    // exist, so one file remains and its path stands without quotes.
    form.TakeArguments({"lotmend", fs::u8path("画地.sim"), "second.sim"});
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Edit1->text(),
              FromUtf8((fs::current_path() / fs::u8path("画地.sim")).u8string()));
    // A single file that does not exist still goes into the box, replacing the earlier path.
    form.TakeArguments({"lotmend", fs::u8path("/測量/missing.sim")});
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Edit1->text(), "/測量/missing.sim");

    EXPECT_EQ(form.Edit2->text(), "");
    EXPECT_EQ(form.Memo1->toPlainText(), "");
    EXPECT_EQ(form.ProgressBar1->Position(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(MainWindow, DroppedFileGivesItsLocalPath) {
    TfrmMain form;
    const QString path = "/home/user/測量 データ/survey.sim";
    for (QLineEdit* edit : {form.Edit1, form.Edit2}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers at once, so the text can be read without running the event loop.
        QCoreApplication::sendEvent(edit, &drop);

        EXPECT_EQ(edit->text(), path);
    }
}

}  // namespace
}  // namespace lotmend::test
