// Renders the Windows window after a real run on a SIMA file, or on several into a folder, and
// saves it as a PNG, for the README; runs under Wine without any display:
//   lotmend-window-screenshot.exe INPUT.sim... OUTPUT.png
#include <windows.h>

#include <objidl.h>  // GDI+ needs it, which the lean windows.h leaves out
#include <gdiplus.h>

#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "Application.h"
#include "FileList.h"
#include "MainFrm.h"
#include "TestSupport.h"
#include "Text.h"
#include "Win32Support_win32.h"
#include "WindowRunDriver.h"

namespace fs = std::filesystem;

namespace {

// Where a surveyor keeps such files; the picture shows the paths there rather than in the
// temporary folder the run used.
const std::wstring kShownFolder = L"C:\\Users\\surveyor\\Documents\\測量データ";

std::wstring Replaced(std::wstring text, const std::wstring& from, const std::wstring& to) {
    for (auto at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The whole window, frame included, as the screen shows it.
bool SaveWindowPng(HWND window, const std::wstring& png) {
    RECT rect;
    ::GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const HDC windowDc = ::GetWindowDC(window);
    const HDC memoryDc = ::CreateCompatibleDC(windowDc);
    const HBITMAP bitmap = ::CreateCompatibleBitmap(windowDc, width, height);
    const HGDIOBJ previous = ::SelectObject(memoryDc, bitmap);
    ::BitBlt(memoryDc, 0, 0, width, height, windowDc, 0, 0, SRCCOPY);
    ::SelectObject(memoryDc, previous);

    Gdiplus::GdiplusStartupInput startup;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &startup, nullptr);
    // The PNG encoder of GDI+.
    const CLSID pngEncoder = {
        0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
    bool saved = false;
    {
        Gdiplus::Bitmap image(bitmap, nullptr);
        saved = image.Save(png.c_str(), &pngEncoder, nullptr) == Gdiplus::Ok;
    }
    Gdiplus::GdiplusShutdown(token);
    ::DeleteObject(bitmap);
    ::DeleteDC(memoryDc);
    ::ReleaseDC(window, windowDc);
    return saved;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: lotmend-window-screenshot INPUT.sim... OUTPUT.png\n");
        return 2;
    }
    TApplication application;
    application.Initialize();
    lotmend::test::TempDir folder;
    // One file as it is named; several as a surveyor's files of one area, into a folder.
    const int inputs = argc - 2;
    std::vector<fs::path> work;
    for (int i = 0; i < inputs; ++i) {
        wchar_t name[32];
        std::swprintf(name, 32, L"地区%03d.sim", i + 1);
        work.push_back(inputs == 1 ? folder / "survey.sim" : folder.Path() / name);
        std::error_code error;
        if (!fs::copy_file(argv[1 + i], work.back(), error)) {
            std::fprintf(stderr, "cannot copy the input\n");
            return 1;
        }
    }
    const fs::path output = inputs == 1 ? folder / "survey-cleaned.sim" : folder / "整理済み";
    if (inputs > 1) fs::create_directory(output);

    TfrmMain form;
    form.Create();
    form.Show();
    const auto run =
        lotmend::test::RunWindowOnce(form, lotmend::form::WriteFileList(work), output.wstring());
    if (!run.endedWithClosingMessage) {
        std::fprintf(stderr, "the run did not end with its message: %s\n",
                     lotmend::Utf8FromWide(run.boxText).c_str());
        return 1;
    }
    for (const HWND edit : {form.Edit1, form.Edit2})
        ::SetWindowTextW(edit,
                         Replaced(WindowText(edit), folder.Path().wstring(), kShownFolder).c_str());
    ::RedrawWindow(form.Handle(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    if (!SaveWindowPng(form.Handle(), argv[argc - 1])) {
        std::fprintf(stderr, "cannot write the picture\n");
        return 1;
    }
    return 0;
}
