/*
 * Builds the main window from the table form::kControls and ties its buttons to a WindowRun, which
 * does the work. The constructor makes the controls, sets their tab order, looks them up by name
 * and then creates the run that uses two of them. File names travel as text in the two edit boxes:
 * PathOf turns a box's text into a path, NativePathText a path into text. An error thrown by a
 * button's handler leaves through the event loop and reaches TApplication::notify, which shows it.
 */
#include "MainFrm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <filesystem>
#include <limits>
#include <vector>

#include "Bevel.h"
#include "Button.h"
#include "Errors.h"
#include "FileList.h"
#include "Format.h"
#include "FormDescription.h"
#include "FormFont.h"
#include "GivenFile.h"
#include "LocalFileDrop.h"
#include "Memo.h"
#include "MessageBoxes.h"
#include "ProgressBar.h"
#include "Utf8.h"
#include "VersionUtils.h"
#include "WindowTexts.h"

namespace form = lotmend::form;

namespace {

// The parent owns the control made here. The object name set at the end is what SetTabOrder and
// Find look for, so it must stay the same as the one in the form's description.
QWidget* MakeControl(const form::ControlSpec& spec, QWidget* parent) {
    const QString caption = FromUtf8(spec.caption);
    QWidget* control = nullptr;
    switch (spec.role) {
        case form::Role::Label:
            control = new QLabel(caption, parent);
            break;
        case form::Role::Bevel:
            control = new TBevel(parent);
            break;
        case form::Role::Edit: {
            auto* edit = new QLineEdit(caption, parent);
            // The input box takes every file dropped on it, the output box the first.
            AcceptDroppedFilePaths(*edit, spec.name == "Edit1");
            control = edit;
            break;
        }
        case form::Role::Button:
            control = new TButton(caption, parent);
            break;
        case form::Role::ProgressBar:
            control = new TProgressBar(parent);
            break;
        case form::Role::Memo: {
            auto* memo = new TMemo(parent);
            memo->setPlainText(caption);
            memo->setFocusPolicy(Qt::ClickFocus);  // editable, but not a tab stop
            control = memo;
            break;
        }
    }
    control->setObjectName(FromUtf8(spec.name));
    control->setGeometry(spec.rect.left, spec.rect.top, spec.rect.width, spec.rect.height);
    // Must follow setGeometry: it keeps the corner given there and replaces the width and height.
    if (spec.role == form::Role::Label) control->adjustSize();  // sized to its caption
    return control;
}

// Qt's focus chain follows the order in which the controls were made: put it in tab order.
void SetTabOrder(QWidget& form) {
    // Links neighbours in pairs: for A, B, C it sets A to B, then B to C. Each name from
    // InTabOrder must belong to a control already made.
    QWidget* previous = nullptr;
    for (const form::ControlSpec* spec : form::InTabOrder()) {
        QWidget* next = form.findChild<QWidget*>(FromUtf8(spec->name));
        if (previous != nullptr) QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

QFileDialog* MakeSimaDialog(QWidget* form, const char* name, QFileDialog::AcceptMode mode) {
    auto* dialog = new QFileDialog(form);
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setAcceptMode(mode);
    dialog->setNameFilter(FromUtf8(form::kSimaFilterName));
    return dialog;
}

std::filesystem::path PathOf(const QString& text) {
    return std::filesystem::u8path(text.toStdString());
}

// A path as a box shows it: its bytes as the system's file names spell them.
QString NativePathText(const std::filesystem::path::string_type& text) {
    return QFile::decodeName(QByteArray::fromStdString(text));
}
QString NativePathText(const std::filesystem::path& path) { return NativePathText(path.native()); }

}  // namespace

void OpenInBrowser(const std::filesystem::path& page) {
    // A false result means that the page could not be handed to the desktop; the error carries its
    // full path in UTF-8 for the user.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(NativePathText(page))))
        throw lotmend::Exception(
            lotmend::messages::Format(lotmend::messages::kPageNotOpened, {page.u8string()}));
}

TfrmMain::TfrmMain(FileDialogRunner runDialog, form::BrowserOpener openPage)
    : runDialog_(std::move(runDialog)), openPage_(std::move(openPage)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(FromUtf8(form::kTitle));
    // System menu and minimise, no maximise; the frame stays sizeable.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(FormFont());
    const QColor buttonFace = palette().color(QPalette::Button);
    QPalette formColours = palette();
    // The form's background takes the button colour, read before the palette is changed; the
    // memo's background gets the same colour further down, so it blends into the form.
    formColours.setColor(QPalette::Window, buttonFace);
    setPalette(formColours);
    setAutoFillBackground(true);

    for (const form::ControlSpec& spec : form::kControls) MakeControl(spec, this);
    SetTabOrder(*this);
    Label1 = Find<QLabel>("Label1");
    Label2 = Find<QLabel>("Label2");
    Label3 = Find<QLabel>("Label3");
    Bevel1 = Find<TBevel>("Bevel1");
    Label4 = Find<QLabel>("Label4");
    Label5 = Find<QLabel>("Label5");
    Label6 = Find<QLabel>("Label6");
    Label7 = Find<QLabel>("Label7");
    Edit1 = Find<QLineEdit>("Edit1");
    Button1 = Find<TButton>("Button1");
    Edit2 = Find<QLineEdit>("Edit2");
    // A line edit keeps 32,767 characters unless told otherwise: the paths of a thousand
    // files dropped or given together must all stay.
    for (QLineEdit* edit : {Edit1, Edit2}) edit->setMaxLength(std::numeric_limits<int>::max());
    Button2 = Find<TButton>("Button2");
    ProgressBar1 = Find<TProgressBar>("ProgressBar1");
    Button3 = Find<TButton>("Button3");
    Memo1 = Find<TMemo>("Memo1");
    Button4 = Find<TButton>("Button4");
    Button4->setEnabled(false);  // until a run has a page
    QPalette memoColours = Memo1->palette();
    memoColours.setColor(QPalette::Base, buttonFace);
    Memo1->setPalette(memoColours);

    OpenDialog1 = MakeSimaDialog(this, "OpenDialog1", QFileDialog::AcceptOpen);
    // Several files may be chosen at once; the dialog runner joins them into the one text that
    // Edit1 holds.
    OpenDialog1->setFileMode(QFileDialog::ExistingFiles);
    SaveDialog1 = MakeSimaDialog(this, "SaveDialog1", QFileDialog::AcceptSave);
    // It also asks before replacing a file, as Qt's save dialogs do by default.
    SaveDialog1->setDefaultSuffix(FromUtf8(form::kSaveDefaultExtension));
    // The output's folder when the input box names several files.
    FolderDialog1 = new QFileDialog(this);
    FolderDialog1->setObjectName(QStringLiteral("FolderDialog1"));
    FolderDialog1->setFileMode(QFileDialog::Directory);
    FolderDialog1->setOption(QFileDialog::ShowDirsOnly);
    form::RunWindow& window = *this;
    // Made after the lookups above, since it is given the memo and the progress bar themselves.
    // The form goes in as its RunWindow side.
    run_ = std::make_unique<form::WindowRun>(*Memo1, *ProgressBar1, window);

    ConnectClick(*Button1, &TfrmMain::Button1Click);
    ConnectClick(*Button2, &TfrmMain::Button2Click);
    ConnectClick(*Button3, &TfrmMain::Button3Click);
    ConnectClick(*Button4, &TfrmMain::Button4Click);

    resize(form::kClientWidth, form::kClientHeight);
    // Centres the window in the screen's free area. It has to come after resize, because rect()
    // gives the size that is halved here.
    move(screen()->availableGeometry().center() - rect().center());
}

TfrmMain::~TfrmMain() = default;

template <typename Control>
Control* TfrmMain::Find(const char* name) const {
    // The name must be that of a control whose role made this very type: asking for a QLabel
    // called "Edit1" finds nothing.
    auto* control = findChild<Control*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    Q_ASSERT(control != nullptr);
    return control;
}

void TfrmMain::ConnectClick(TButton& button, void (TfrmMain::*handler)()) {
    // Queued: a handler's error then leaves through the event loop alone (Qt Core, built
    // for exceptions), not through the button's own mouse handling.
    connect(
        &button, &QPushButton::clicked, this,
        [this, handler] {
            // Asked when the queued call arrives, not at the moment of the click, so a click that
            // waited in the queue is judged by the run's state at that later time.
            if (run_->TakesClicks()) (this->*handler)();
        },
        Qt::QueuedConnection);
}

void TfrmMain::TakeArguments(const std::vector<std::filesystem::path>& arguments) {
    const std::vector<std::filesystem::path> files = form::GivenFiles(arguments);
    // Without any file among the arguments the box keeps its text from the form's description.
    if (!files.empty()) Edit1->setText(NativePathText(form::WriteFileList(files)));
}

void TfrmMain::Button1Click() {
    // A cancelled dialog gives no path, and the box keeps what it had.
    if (const auto path = runDialog_(*OpenDialog1)) Edit1->setText(*path);
}

void TfrmMain::Button2Click() {
    // What the input box holds at this moment decides the dialog: several files need a folder for
    // their output, a single one a file name.
    if (form::NamesSeveralFiles(PathOf(Edit1->text()).native())) {
        if (const auto folder = runDialog_(*FolderDialog1)) Edit2->setText(*folder);
    } else if (const auto path = runDialog_(*SaveDialog1)) {
        Edit2->setText(*path);
        // The Save dialog has already asked about replacing an existing file, so the run is told
        // which input and output that answer was for.
        run_->OutputConfirmed(PathOf(Edit1->text()), PathOf(*path));
    }
}

void TfrmMain::Button3Click() {
    // Also when the run fails: its page, or none.
    const struct PageButton {
        TfrmMain& form;
        // Being a destructor, this also runs while an exception from RunBoxes passes through, so
        // the button matches the run's state on either way out.
        ~PageButton() { form.Button4->setEnabled(form.run_->HasPage()); }
    } pageButton{*this};
    run_->RunBoxes(PathOf(Edit1->text()), PathOf(Edit2->text()));
}

void TfrmMain::Button4Click() { run_->ShowPage(openPage_); }

void TfrmMain::FormShow() {
    Label5->setText(QString::fromStdString(FooterVersionCaption()));
    // The label was sized to its caption from the form's description, so it is measured again for
    // the version text.
    Label5->adjustSize();
}

void TfrmMain::PaintPending() {
    // Lets the window repaint in the middle of a run. Clicks and keys are held back meanwhile, so
    // no handler starts from them inside this call; they are delivered later by the normal event
    // loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The leading :: picks the free function, which this method's own name would otherwise hide.
void TfrmMain::ShowMessage(const std::string& text) { ::ShowMessage(QString::fromStdString(text)); }

// The English text is the key to Qt's translation and must match Qt's wording to the letter, or
// the question appears in English. The path is put in after the lookup.
bool TfrmMain::AskToReplace(const std::filesystem::path& file) {
    // The Save dialog's own question, in the desktop's language from Qt's translations.
    return AskYesNo(
        QMessageBox::Warning,
        QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
            .arg(NativePathText(file)));
}

bool TfrmMain::Ask(const std::string& question) {
    return AskYesNo(QMessageBox::Warning, QString::fromStdString(question));
}

void TfrmMain::ShowOutputPath(const std::filesystem::path& output) {
    Edit2->setText(NativePathText(output));
}

void TfrmMain::showEvent(QShowEvent* event) {
    FormShow();
    QWidget::showEvent(event);
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // The run decides whether the window may go; ignoring the event keeps it open.
    if (run_->MayClose()) {
        QWidget::closeEvent(event);
    } else {
        event->ignore();
    }
}
