#pragma once

#include <windows.h>

#include <string>

// Modal boxes captioned with the application's title, one OK button, owned by `owner` (which
// they disable while they are up). They return when the user has closed them.

// A plain message, without an icon.
void ShowMessage(HWND owner, const std::string& utf8Text);

// An error, with the stop icon.
void ShowErrorBox(HWND owner, const std::string& utf8Text);

// A question with Yes and No, No the default button, with `icon` (MB_ICONEXCLAMATION,
// MB_ICONQUESTION). True when the user answered Yes.
bool AskYesNo(HWND owner, const std::string& utf8Text, UINT icon);
