#include <gtest/gtest.h>
#include <windows.h>

#include <shellapi.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FormFixture.h"

namespace lotmend::test {
namespace {

// An icon as drawn: its size and its colours with their alpha, row by row.
struct IconImage {
    LONG width = 0;
    LONG height = 0;
    std::vector<std::uint32_t> pixels;
};

IconImage ImageOf(HICON icon) {
    IconImage image;
    ICONINFO info{};
    if (icon == nullptr || !::GetIconInfo(icon, &info)) return image;
    BITMAP bitmap{};
    ::GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    image.width = bitmap.bmWidth;
    image.height = bitmap.bmHeight;
    image.pixels.resize(static_cast<std::size_t>(image.width * image.height));
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = image.width;
    format.bmiHeader.biHeight = -image.height;  // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    const HDC screen = ::GetDC(nullptr);
    ::GetDIBits(screen, info.hbmColor, 0, static_cast<UINT>(image.height), image.pixels.data(),
                &format, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    return image;
}

// The icon the build made, at one of its sizes.
IconImage BuiltIcon(int size) {
    const auto icon = static_cast<HICON>(
        ::LoadImageW(nullptr, LOTMEND_ICON, IMAGE_ICON, size, size, LR_LOADFROMFILE));
    IconImage image = ImageOf(icon);
    ::DestroyIcon(icon);
    return image;
}

void ExpectBuiltIcon(HICON icon, int size) {
    SCOPED_TRACE(size);
    const IconImage shown = ImageOf(icon);
    EXPECT_EQ(shown.width, size);
    EXPECT_EQ(shown.height, size);
    EXPECT_EQ(shown.pixels, BuiltIcon(size).pixels);
}

TEST(ProgramIcon, WindowClassHasTheIconAt32And16Pixels) {
    ASSERT_EQ(::GetSystemMetrics(SM_CXICON), 32) << "run at 96 dpi";
    ASSERT_EQ(::GetSystemMetrics(SM_CXSMICON), 16);
    TfrmMain form;
    form.Create();
    // Alt+Tab shows the large one; the title bar and the taskbar the small one.
    ExpectBuiltIcon(reinterpret_cast<HICON>(::GetClassLongPtrW(form.Handle(), GCLP_HICON)), 32);
    ExpectBuiltIcon(reinterpret_cast<HICON>(::GetClassLongPtrW(form.Handle(), GCLP_HICONSM)), 16);
    // The system's own, which the window had before: the comparison tells them apart.
    EXPECT_NE(ImageOf(::LoadIconW(nullptr, IDI_APPLICATION)).pixels, BuiltIcon(32).pixels);
}

BOOL CALLBACK CountIcon(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR icons) {
    auto& list = *reinterpret_cast<std::vector<std::wstring>*>(icons);
    list.push_back(IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<UINT_PTR>(name))
                                        : std::wstring(name));
    return TRUE;
}

// Explorer shows a program's first icon: the only one, at every size.
TEST(ProgramIcon, IsTheFirstIconOfBothPrograms) {
    for (const wchar_t* program : {LOTMEND_WINDOW_EXE, LOTMEND_CLEAN_EXE}) {
        SCOPED_TRACE(program);
        EXPECT_EQ(::ExtractIconExW(program, -1, nullptr, nullptr, 0), 1u);
        const HMODULE module = ::LoadLibraryExW(program, nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr);
        std::vector<std::wstring> icons;
        ::EnumResourceNamesW(module, RT_GROUP_ICON, CountIcon, reinterpret_cast<LONG_PTR>(&icons));
        EXPECT_EQ(icons, std::vector<std::wstring>{L"#1"});
        for (const int size : {16, 32, 256}) {
            const auto icon = static_cast<HICON>(
                ::LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
            ExpectBuiltIcon(icon, size);
            ::DestroyIcon(icon);
        }
        ::FreeLibrary(module);
    }
}

}  // namespace
}  // namespace lotmend::test
