#pragma once

#include <windows.h>

#include <string>

class TfrmMain;

namespace lotmend::test {

struct WindowRunResult {
    bool endedWithClosingMessage = false;  // and with nothing else: no error box
    std::wstring boxText;                  // what the box that ended the run said
    double seconds = 0;                    // from the Run click to the message answered
    // The longest time the window went without painting, from the click to the message.
    double longestPaintGap = 0;
};

// One run of a shown window driven by code, as a user would start it: the two paths typed,
// Run clicked, the box the run ends with answered.
WindowRunResult RunWindowOnce(TfrmMain& form, const std::wstring& input,
                              const std::wstring& output);

}  // namespace lotmend::test
