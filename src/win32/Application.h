#pragma once

#include <windows.h>

#include <filesystem>
#include <vector>

class TfrmMain;

// The application object: the common controls, the main form and the message loop.
class TApplication {
public:
    // Loads the common controls (version 6, as the manifest asks).
    void Initialize();
    // Creates the main form's window; closing it ends Run.
    void CreateForm(TfrmMain& form);
    // Shows the main form and runs the message loop until the form is closed.
    int Run();
    // The program's command line, the program first, split as the system splits it, in
    // UTF-16 so that any file name comes through whatever the code page.
    std::vector<std::filesystem::path> Arguments() const;

    // Handles one message as the loop does: Tab and the arrow keys move between the
    // controls, Enter presses the focused button.
    void ProcessMessage(MSG& message);

private:
    TfrmMain* mainForm_ = nullptr;
};
