#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "Win32Support_win32.h"

// A control's text, and setting it from the shared texts (UTF-8).
std::wstring WindowText(HWND window);
void SetWindowTextUtf8(HWND window, std::string_view text);
