#pragma once

#include <windows.h>

#include <filesystem>
#include <string_view>
#include <vector>

#include "BrowserPage.h"
#include "FileDialogs.h"
#include "Memo.h"
#include "ProgressBar.h"
#include "WindowRun.h"

// The main window: input and output paths with their Browse buttons, the log with the Run
// button, the progress bar and a footer with the name, version and publisher. Its controls
// are built from the shared form description, scaled from 96 dpi to the screen's.
// Opens a page in the user's default browser (ShellExecuteW).
void OpenInBrowser(const std::filesystem::path& page);

class TfrmMain : private lotmend::form::RunWindow {
public:
    // `dpi` 0: the screen's.
    explicit TfrmMain(FileDialogRunner runDialog = RunCommonFileDialog, int dpi = 0,
                      lotmend::form::BrowserOpener openPage = OpenInBrowser);
    ~TfrmMain() override;
    TfrmMain(const TfrmMain&) = delete;
    TfrmMain& operator=(const TfrmMain&) = delete;

    // Creates the window and its controls, hidden, centred on the screen.
    void Create();
    // Shows the window (FormShow runs first) with the focus on the first control.
    void Show();
    HWND Handle() const { return handle_; }
    // Closing the window then ends the message loop: the main form's part.
    void QuitWhenClosed() { quitWhenClosed_ = true; }
    // The control named so in the form description.
    HWND Control(std::string_view name) const;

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
    // Puts the version into the footer; runs just before the window is first shown.
    void FormShow();

    HWND Label1 = nullptr;
    HWND Label2 = nullptr;
    HWND Label3 = nullptr;
    HWND Bevel1 = nullptr;
    HWND Label4 = nullptr;
    HWND Label5 = nullptr;
    HWND Label6 = nullptr;
    HWND Label7 = nullptr;
    HWND Edit1 = nullptr;
    HWND Button1 = nullptr;
    HWND Edit2 = nullptr;
    HWND Button2 = nullptr;
    TProgressBar ProgressBar1;
    HWND Button3 = nullptr;
    TMemo Memo1;
    HWND Button4 = nullptr;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    int Scaled(int pixels) const;
    void SizeLabelToCaption(HWND label) const;
    void Click(HWND button);

    // The run's window: repaints with no input taken, and its closing message.
    void PaintPending() override;
    void ShowMessage(const std::string& text) override;
    bool AskToReplace(const std::filesystem::path& file) override;
    bool Ask(const std::string& question) override;
    void ShowOutputPath(const std::filesystem::path& output) override;

    FileDialogRunner runDialog_;
    lotmend::form::BrowserOpener openPage_;
    int dpi_;
    HWND handle_ = nullptr;
    HFONT font_ = nullptr;
    HWND focus_ = nullptr;  // the control that had the focus when the window was left
    bool shown_ = false;
    bool quitWhenClosed_ = false;
    lotmend::form::WindowRun run_;
};
