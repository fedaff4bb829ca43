#pragma once

#include <windows.h>

#include <exception>
#include <string>

#include "ErrorText.h"
#include "MessageBoxes.h"

// Runs an event handler. An error that leaves it is shown in the error box, after it has
// been caught (never unwound through the window procedure); the window then goes on.
template <typename Handler>
void HandleEvent(HWND owner, Handler&& handler) {
    std::string errorText;
    try {
        handler();
        return;
    } catch (const std::exception& error) {
        errorText = lotmend::presentation::ErrorText(error);
    }
    ShowErrorBox(owner, errorText);
}
