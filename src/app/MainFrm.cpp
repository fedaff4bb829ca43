#include "MainFrm.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <filesystem>

#include "Application.h"
#include "Bevel.h"
#include "CleaningRun.h"
#include "FormCleaningHost.h"
#include "FormFont.h"
#include "LocalFileDrop.h"
#include "Memo.h"
#include "ProgressBar.h"
#include "VersionUtils.h"

namespace {

const QString kSimaFilter = QStringLiteral("SIMAファイル (*.sim)");

template <typename Control>
Control* Place(Control* control, const char* name, int left, int top, int width, int height) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(left, top, width, height);
    return control;
}

// Labels size themselves to their captions.
QLabel* PlaceLabel(QWidget* form, const char* name, int left, int top, const QString& caption) {
    auto* label = new QLabel(caption, form);
    label->setObjectName(QString::fromLatin1(name));
    label->move(left, top);
    label->adjustSize();
    return label;
}

QFileDialog* MakeSimaDialog(QWidget* form, const char* name, QFileDialog::AcceptMode mode) {
    auto* dialog = new QFileDialog(form);
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setAcceptMode(mode);
    dialog->setNameFilter(kSimaFilter);
    return dialog;
}

std::filesystem::path PathOf(const QString& text) {
    return std::filesystem::u8path(text.toStdString());
}

}  // namespace

TfrmMain::TfrmMain(FileDialogRunner runDialog) : runDialog_(std::move(runDialog)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromUtf8(TApplication::kTitle));
    // System menu and minimise, no maximise; the frame stays sizeable.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(FormFont());
    const QColor buttonFace = palette().color(QPalette::Button);
    QPalette formColours = palette();
    formColours.setColor(QPalette::Window, buttonFace);
    setPalette(formColours);
    setAutoFillBackground(true);

    Label1 = PlaceLabel(this, "Label1", 8, 16,
                        QStringLiteral("画地の始終点の重複を削除するSIMAファイル:"));
    Label2 = PlaceLabel(this, "Label2", 8, 64, QStringLiteral("削除後のSIMAファイル:"));
    Label3 = PlaceLabel(this, "Label3", 8, 112, QStringLiteral("ログ:"));
    Bevel1 = Place(new TBevel(this), "Bevel1", 8, 264, 433, 9);
    Label4 = PlaceLabel(this, "Label4", 8, 272, QStringLiteral("Lotmend"));
    Label5 = PlaceLabel(this, "Label5", 8, 288, QStringLiteral("Label5"));
    Label6 = PlaceLabel(this, "Label6", 320, 272, QStringLiteral("(C) Lotmend Project"));
    Label7 = PlaceLabel(this, "Label7", 328, 288, QStringLiteral("lotmend.example"));

    // Created in tab order, which Qt's focus chain follows.
    Edit1 = Place(new QLineEdit(this), "Edit1", 8, 32, 377, 20);
    Button1 = Place(new QPushButton(QStringLiteral("参照..."), this), "Button1", 392, 32, 49, 21);
    Edit2 = Place(new QLineEdit(this), "Edit2", 8, 80, 377, 20);
    Button2 = Place(new QPushButton(QStringLiteral("参照..."), this), "Button2", 392, 80, 49, 21);
    ProgressBar1 = Place(new TProgressBar(this), "ProgressBar1", 8, 240, 377, 13);
    Button3 = Place(new QPushButton(QStringLiteral("実行"), this), "Button3", 392, 128, 49, 21);
    Memo1 = Place(new TMemo(this), "Memo1", 8, 128, 377, 105);
    Memo1->setFocusPolicy(Qt::ClickFocus);  // editable, but not a tab stop
    QPalette memoColours = Memo1->palette();
    memoColours.setColor(QPalette::Base, buttonFace);
    Memo1->setPalette(memoColours);
    AcceptDroppedFilePaths(*Edit1);
    AcceptDroppedFilePaths(*Edit2);

    OpenDialog1 = MakeSimaDialog(this, "OpenDialog1", QFileDialog::AcceptOpen);
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    SaveDialog1 = MakeSimaDialog(this, "SaveDialog1", QFileDialog::AcceptSave);
    SaveDialog1->setDefaultSuffix(QStringLiteral("sim"));  // and it asks before replacing a file

    ConnectClick(*Button1, &TfrmMain::Button1Click);
    ConnectClick(*Button2, &TfrmMain::Button2Click);
    ConnectClick(*Button3, &TfrmMain::Button3Click);

    // Client area for an outer size of 455 x 341 (3 px frame, 22 px title bar), centred.
    resize(449, 316);
    move(screen()->availableGeometry().center() - rect().center());
}

void TfrmMain::ConnectClick(QPushButton& button, void (TfrmMain::*handler)()) {
    // Queued: a handler's error then leaves through the event loop alone (Qt Core, built
    // for exceptions), not through the button's own mouse handling. A click that comes
    // through while a run lets the window repaint is dropped: a run takes no input.
    connect(
        &button, &QPushButton::clicked, this,
        [this, handler] {
            if (!running_) (this->*handler)();
        },
        Qt::QueuedConnection);
}

void TfrmMain::Button1Click() {
    if (const auto path = runDialog_(*OpenDialog1)) Edit1->setText(*path);
}

void TfrmMain::Button2Click() {
    if (const auto path = runDialog_(*SaveDialog1)) Edit2->setText(*path);
}

void TfrmMain::Button3Click() {
    const QScopedValueRollback<bool> running(running_, true);
    FormCleaningHost host(*Memo1, *ProgressBar1);
    lotmend::CleanSimaFile(PathOf(Edit1->text()), PathOf(Edit2->text()), host);
}

void TfrmMain::FormShow() {
    Label5->setText(QStringLiteral("Version: ") + QString::fromStdString(GetExeFileVersion()));
    Label5->adjustSize();
}

void TfrmMain::showEvent(QShowEvent* event) {
    FormShow();
    QWidget::showEvent(event);
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // The window paints itself during a run but must not go away under it.
    if (running_) {
        event->ignore();
    } else {
        QWidget::closeEvent(event);
    }
}
