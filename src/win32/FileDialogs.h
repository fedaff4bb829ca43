#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

// One of the form's file dialogs, as the system's common dialog takes it.
struct FileDialogSpec {
    std::wstring name;              // "OpenDialog1" or "SaveDialog1"
    bool save;                      // the Save dialog, else the Open dialog
    std::wstring filter;            // entries of "name\0pattern\0", ending in a second \0
    std::wstring defaultExtension;  // added to a typed name without one; empty: none
    DWORD flags;                    // OFN_*
};

// The Open and Save dialogs of the form.
FileDialogSpec OpenDialogSpec();
FileDialogSpec SaveDialogSpec();

// Runs a file dialog and gives the full path the user chose, or nothing when the dialog was
// cancelled. The window takes one so that tests can answer for the user.
using FileDialogRunner =
    std::function<std::optional<std::wstring>(HWND owner, const FileDialogSpec&)>;

// The system's common dialog. It opens on its own last choice: no initial folder is set.
std::optional<std::wstring> RunCommonFileDialog(HWND owner, const FileDialogSpec& spec);
