#pragma once

#include <windows.h>

// Makes a file dropped from Explorer onto the edit box put its full path there (the first
// file, when several are dropped).
void AcceptDroppedFilePaths(HWND edit);
