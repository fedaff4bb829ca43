#pragma once

#include <windows.h>

// Makes files dropped from Explorer onto the edit box put their full paths there: every file
// when it takes `several` (as the input box's list of them), else the first.
void AcceptDroppedFilePaths(HWND edit, bool several);
