#include "Memo.h"

#include <string>

#include "Text.h"

TMemo::TMemo() : LogControl({"\r\n", "\r\n", 0}) {}

void TMemo::Attach(HWND edit) {
    edit_ = edit;
    // The default limit is 32,767 characters; 0 asks for the most the control can hold.
    ::SendMessageW(edit_, EM_SETLIMITTEXT, 0, 0);
}

void TMemo::ClearText() { ::SetWindowTextW(edit_, L""); }

void TMemo::AppendText(std::string_view lines) {
    const int length = ::GetWindowTextLengthW(edit_);
    std::wstring piece = length == 0 ? std::wstring() : std::wstring(L"\r\n");
    piece += lotmend::WideFromUtf8(lines);
    // Inserted at the end: the caret follows, so the newest line is in view.
    ::SendMessageW(edit_, EM_SETSEL, length, length);
    ::SendMessageW(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(piece.c_str()));
}
