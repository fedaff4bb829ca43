#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// A control's text, and setting it from the shared texts (UTF-8).
std::wstring WindowText(HWND window);
void SetWindowTextUtf8(HWND window, std::string_view text);
