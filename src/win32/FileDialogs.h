#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// One of the form's file dialogs, as the system's common dialog takes it.
struct FileDialogSpec {
    std::wstring name;              // "OpenDialog1", "SaveDialog1" or "FolderDialog1"
    bool save;                      // the Save dialog, else the Open dialog
    std::wstring filter;            // entries of "name\0pattern\0", ending in a second \0
    std::wstring defaultExtension;  // added to a typed name without one; empty: none
    DWORD flags;                    // OFN_*
    bool folder = false;            // the system's folder dialog: no filter, no flags
};

// The Open and Save dialogs of the form; the Open dialog takes several files (Ctrl, Shift).
FileDialogSpec OpenDialogSpec();
FileDialogSpec SaveDialogSpec();
// The output's dialog when the input box names several files: a folder for them.
FileDialogSpec FolderDialogSpec();

// Runs a file dialog and gives what the user chose, as the common dialog gives it: the full
// path of one file or folder, or for several files their folder and then each name, with a
// NUL between each two. Nothing when the dialog was cancelled. The window takes one so that tests
// can answer for the user.
using FileDialogRunner =
    std::function<std::optional<std::wstring>(HWND owner, const FileDialogSpec&)>;

// The system's common dialog. It opens on its own last choice: no initial folder is set.
std::optional<std::wstring> RunCommonFileDialog(HWND owner, const FileDialogSpec& spec);

// The files a dialog's answer names, in the order given.
std::vector<std::filesystem::path> ChosenFiles(const std::wstring& answer);
