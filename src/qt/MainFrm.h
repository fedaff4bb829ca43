#pragma once

#include <QWidget>
#include <filesystem>
#include <memory>
#include <vector>

#include "BrowserPage.h"
#include "FileDialogRunner.h"
#include "WindowRun.h"

class QFileDialog;
class QLabel;
class QLineEdit;
class TBevel;
class TButton;
class TMemo;
class TProgressBar;

// The main window: input and output paths with their Browse buttons, the log with the Run
// button, the progress bar and a footer with the name, version and publisher. Its controls
// are built from the shared form description.
// Opens a page in the desktop's default browser (QDesktopServices).
void OpenInBrowser(const std::filesystem::path& page);

class TfrmMain : public QWidget, private lotmend::form::RunWindow {
    Q_OBJECT

public:
    explicit TfrmMain(FileDialogRunner runDialog = ExecFileDialog,
                      lotmend::form::BrowserOpener openPage = OpenInBrowser);
    ~TfrmMain() override;

    // The program's arguments: the files given to the program go into the input box, as
    // their full paths; nothing runs.
    void TakeArguments(const std::vector<std::filesystem::path>& arguments);

    // Browse for the input file, or several.
    void Button1Click();
    // Browse for the output file, or the folder for several input files.
    void Button2Click();
    // Clean the input file into the output file, or several into the folder.
    void Button3Click();
    // Shows the page of the last run in the browser.
    void Button4Click();
    // Puts the version into the footer; runs just before the window is shown.
    void FormShow();

    // Components, each also named so by its objectName.
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    TBevel* Bevel1;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLineEdit* Edit1;
    TButton* Button1;
    QLineEdit* Edit2;
    TButton* Button2;
    TProgressBar* ProgressBar1;
    TButton* Button3;
    TMemo* Memo1;
    TButton* Button4;
    QFileDialog* OpenDialog1;
    QFileDialog* SaveDialog1;
    QFileDialog* FolderDialog1;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void PaintPending() override;
    void ShowMessage(const std::string& text) override;
    bool AskToReplace(const std::filesystem::path& file) override;
    bool Ask(const std::string& question) override;
    void ShowOutputPath(const std::filesystem::path& output) override;

    template <typename Control>
    Control* Find(const char* name) const;
    void ConnectClick(TButton& button, void (TfrmMain::*handler)());

    FileDialogRunner runDialog_;
    lotmend::form::BrowserOpener openPage_;
    std::unique_ptr<lotmend::form::WindowRun> run_;
};
