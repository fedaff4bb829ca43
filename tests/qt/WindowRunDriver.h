#pragma once

#include <QString>
#include <string>

class TfrmMain;

namespace lotmend::test {

struct WindowRunResult {
    bool endedWithClosingMessage = false;  // and with nothing else: no error box
    std::string error;                     // the error that left the run, if one did
    double seconds = 0;                    // from the Run click to the message answered
};

// One run of a shown window driven by code, as a user would start it: the two paths typed,
// Run clicked, the closing message answered.
WindowRunResult RunWindowOnce(TfrmMain& form, const QString& input, const QString& output);

}  // namespace lotmend::test
