/*
 * Drives the program's real main window inside the test process and reads back what its controls
 * then show. A test makes a form, creates its window, shows it where that matters, then sends it
 * clicks, key presses, drops or arguments. The results are compared with the table in the form
 * description or with literal texts, styles and brushes. Where a test opens file dialogs, scripted
 * answers stand in for them, and message boxes are recorded by a BoxAnswer that is made before the
 * code that may raise one. Some expectations hold only before Show, so the order of Create, check
 * and Show counts.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <vector>

#include "Application.h"
#include "HandleEvent.h"
#include "BoxAnswer.h"
#include "Errors.h"
#include "FormDescription.h"
#include "FormFixture.h"
#include "TestSupport.h"
#include "Text.h"
#include "Version.h"
#include "Win32Support_win32.h"

namespace lotmend::test {
namespace {

namespace form = lotmend::form;
namespace fs = std::filesystem;

// Window class names do not depend on case, and GetClassNameW gives the spelling used at
// registration, such as "Edit", so the name is lowered to match the lower-case literals of
// ExpectedClass.
std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    std::wstring lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::towlower);
    return lower;
}

// Two roles can share one system class: a label and a bevel are both static controls, a path box
// and the log both edits. The empty text after the switch equals no window's class, so a role
// without a case fails the comparison.
const wchar_t* ExpectedClass(form::Role role) {
    switch (role) {
        case form::Role::Label:
        case form::Role::Bevel:
            return L"static";
        case form::Role::Edit:
        case form::Role::Memo:
            return L"edit";
        case form::Role::Button:
            return L"button";
        case form::Role::ProgressBar:
            return L"msctls_progress32";
    }
    return L"";
}

// GetWindowRect answers in screen coordinates. Mapping both corners in one call turns them into
// the form's client coordinates, which the design table uses, so the result does not depend on
// where the window stands.
RECT RectInForm(HWND control, HWND form) {
    RECT rect;
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// At the design's 96 dpi and at 144 dpi, where every place, size and the font grow by half.
TEST(MainWindow, ControlsAreThoseOfTheFormDescriptionAtEveryDpi) {
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        // MulDiv rounds to the nearest whole pixel instead of cutting off: at 144 dpi a width of
        // 49 is 73.5 and becomes 74. At 96 dpi each value stays as it is.
        const auto scaled = [dpi](int pixels) { return ::MulDiv(pixels, dpi, 96); };
        TfrmMain form(RunCommonFileDialog, dpi);
        form.Create();  // not shown: Label5 keeps its design caption

        for (const form::ControlSpec& spec : form::kControls) {
            SCOPED_TRACE(std::string(spec.name));
            const HWND control = form.Control(spec.name);
            // Stops the test here if the control is missing, since all the checks below ask this
            // window for something.
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(ClassOf(control), ExpectedClass(spec.role));
            const RECT rect = RectInForm(control, form.Handle());
            EXPECT_EQ(rect.left, scaled(spec.rect.left));
            EXPECT_EQ(rect.top, scaled(spec.rect.top));
            // Labels size themselves to their captions: only their place counts.
            if (spec.role != form::Role::Label) {
                EXPECT_EQ(rect.right - rect.left, scaled(spec.rect.width));
                EXPECT_EQ(rect.bottom - rect.top, scaled(spec.rect.height));
            }
            EXPECT_EQ(WindowText(control), WideFromUtf8(spec.caption));
            // Both sides are made bool first: the masked style is a bit value, not 1, and would
            // not equal a true tabStop.
            EXPECT_EQ((::GetWindowLongW(control, GWL_STYLE) & WS_TABSTOP) != 0, spec.tabStop);

            if (spec.role == form::Role::Bevel) continue;  // a line: no text to draw
            LOGFONTW font{};
            ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)),
                         sizeof font, &font);
            EXPECT_STREQ(font.lfFaceName, WideFromUtf8(form::kFontFace).c_str());
            // A negative lfHeight asks for the height of the characters without the internal
            // leading; the same number without the sign would choose a smaller font.
            EXPECT_EQ(font.lfHeight, -scaled(form::kFontPixelHeight));
            EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
        }

        // Tab goes through the table's tab stops in their order, and round again; a disabled
        // button (図... before any run) is passed over.
        std::vector<const form::ControlSpec*> stops = form::TabStops();
        stops.erase(std::remove_if(stops.begin(), stops.end(),
                                   [&](const form::ControlSpec* spec) {
                                       return !::IsWindowEnabled(form.Control(spec->name));
                                   }),
                    stops.end());
        HWND next = form.Control(stops.front()->name);
        // Runs one step past the last stop, and the remainder brings the index back to 0: with
        // three stops the expected indices are 1, 2, 0, so the step from the last to the first is
        // checked too.
        for (std::size_t i = 1; i <= stops.size(); ++i) {
            next = ::GetNextDlgTabItem(form.Handle(), next, FALSE);
            EXPECT_EQ(next, form.Control(stops[i % stops.size()]->name)) << i;
        }

        RECT client;
        ::GetClientRect(form.Handle(), &client);
        // A client rectangle starts at 0,0, so its right and bottom are the width and height.
        EXPECT_EQ(client.right, scaled(form::kClientWidth));
        EXPECT_EQ(client.bottom, scaled(form::kClientHeight));
        EXPECT_EQ(WindowText(form.Handle()), WideFromUtf8(form::kTitle));
    }
}

TEST(MainWindow, FrameColoursAndLogSettings) {
    TfrmMain form;
    form.Create();

    const LONG style = ::GetWindowLongW(form.Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(style & WS_THICKFRAME);

    // Centred on the screen's work area.
    RECT window, work;
    ::GetWindowRect(form.Handle(), &window);
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The sums of opposite edges are twice the centres, which avoids halving. One pixel is allowed
    // for an odd remainder: a window 101 wide in a work area 200 wide starts at 49 and ends at
    // 150, giving 199 against 200.
    EXPECT_LE(std::abs((window.left + window.right) - (work.left + work.right)), 1);
    EXPECT_LE(std::abs((window.top + window.bottom) - (work.top + work.bottom)), 1);

    // The log: a wrapping multi-line edit, editable, no tab stop and no scroll bars, with
    // room for millions of lines, on the button face; the path boxes keep the window colour.
    const HWND memo = form.Memo1.Handle();
    const LONG memoStyle = ::GetWindowLongW(memo, GWL_STYLE);
    EXPECT_TRUE(memoStyle & ES_MULTILINE);
    // The styles are joined into one mask, so a single one of them being set is enough to fail.
    EXPECT_FALSE(memoStyle & (ES_READONLY | ES_AUTOHSCROLL | WS_HSCROLL | WS_VSCROLL | WS_TABSTOP));
    EXPECT_GE(::SendMessageW(memo, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
    const HDC dc = ::GetDC(memo);
    // Asks the form as an edit control does before it paints: the answer to WM_CTLCOLOREDIT is the
    // brush for the control's background. No painting is needed, so the window can stay hidden.
    const auto brushFor = [&](HWND control) {
        return ::SendMessageW(form.Handle(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                              reinterpret_cast<LPARAM>(control));
    };
    // The system keeps one shared brush for each system colour, so comparing handles is enough,
    // and this brush must not be deleted.
    const auto buttonFace = reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(brushFor(memo), buttonFace);
    EXPECT_NE(brushFor(form.Edit1), buttonFace);
    ::ReleaseDC(memo, dc);

    EXPECT_EQ(form.ProgressBar1.Max(), 100);
    EXPECT_EQ(form.ProgressBar1.Position(), 0);
}

TEST(MainWindow, ShownWindowGivesTheVersionOfItsResource) {
    TfrmMain form;
    form.Create();
    // Has to be read before Show, which replaces the design caption with the version.
    EXPECT_EQ(WindowText(form.Label5), L"Label5");
    form.Show();
    EXPECT_EQ(WindowText(form.Label5), L"Version: " + WideFromUtf8(LOTMEND_VERSION));
}

TEST(MainWindow, BrowseButtonsFillThePathsAndCancelChangesNothing) {
    ScriptedDialogs dialogs;
    // Answers are used up in the order of the clicks: the first press of each button gets a path,
    // the second a cancel.
    dialogs.answers = {L"C:\\data\\in.sim", L"C:\\data\\out.sim", std::nullopt, std::nullopt};
    TfrmMain form(dialogs.Runner());
    form.Create();

    Click(form.Button1);
    Click(form.Button2);
    EXPECT_EQ(WindowText(form.Edit1), L"C:\\data\\in.sim");
    EXPECT_EQ(WindowText(form.Edit2), L"C:\\data\\out.sim");
    Click(form.Button1);
    Click(form.Button2);
    EXPECT_EQ(WindowText(form.Edit1), L"C:\\data\\in.sim");
    EXPECT_EQ(WindowText(form.Edit2), L"C:\\data\\out.sim");

    // The length is given because the filter holds nulls: 16 characters of description, a null, 5
    // of pattern and two nulls make 24. Without it the string would end at the first null and lose
    // the pattern.
    const std::wstring filter(L"SIMAファイル (*.sim)\0*.sim\0\0", 24);
    ASSERT_EQ(dialogs.asked.size(), 4u);
    // Button1 was clicked first and third, Button2 second and fourth, so the even entries are the
    // Open dialog's and the odd ones the Save dialog's.
    for (const std::size_t i : {0u, 2u}) {
        EXPECT_EQ(dialogs.asked[i].name, L"OpenDialog1");
        EXPECT_FALSE(dialogs.asked[i].save);
        EXPECT_EQ(dialogs.asked[i].filter, filter);
        EXPECT_EQ(dialogs.asked[i].defaultExtension, L"");
        EXPECT_EQ(dialogs.asked[i].flags & OFN_OVERWRITEPROMPT, 0u);
    }
    for (const std::size_t i : {1u, 3u}) {
        EXPECT_EQ(dialogs.asked[i].name, L"SaveDialog1");
        EXPECT_TRUE(dialogs.asked[i].save);
        EXPECT_EQ(dialogs.asked[i].filter, filter);
        EXPECT_EQ(dialogs.asked[i].defaultExtension, L"sim");
        EXPECT_NE(dialogs.asked[i].flags & OFN_OVERWRITEPROMPT, 0u);
    }
    for (const FileDialogSpec& spec : dialogs.asked) {
        EXPECT_NE(spec.flags & OFN_HIDEREADONLY, 0u);
        EXPECT_NE(spec.flags & OFN_ENABLESIZING, 0u);
    }
}

// Enter, on the main keys or the keypad, presses the focused button; the loop does it.
TEST(MainWindow, EnterPressesTheFocusedButton) {
    ScriptedDialogs dialogs;
    dialogs.answers = {L"C:\\a.sim", L"C:\\b.sim"};
    TApplication application;
    TfrmMain form(dialogs.Runner());
    application.CreateForm(form);
    form.Show();
    for (const HWND button : {form.Button1, form.Button2}) {
        ::SetFocus(button);
        // The message is built by hand and passed straight to the loop's own step, so neither a
        // running loop nor real keyboard input is needed. SendMessageW to the button would go past
        // the code under test.
        MSG press{button, WM_KEYDOWN, VK_RETURN, 1, 0, {}};
        application.ProcessMessage(press);
    }
    EXPECT_EQ(WindowText(form.Edit1), L"C:\\a.sim");
    EXPECT_EQ(WindowText(form.Edit2), L"C:\\b.sim");

    ::DestroyWindow(form.Handle());
    MSG quit;
    // PM_REMOVE also takes the quit message off this thread's queue, where it would otherwise end
    // the next message loop run on it.
    EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));  // loop ends
}

// Gives at least one line, even for an empty text, and an empty last line if the text ends with a
// line break, so a stray break at the end shows up in the callers' checks. For the last line the
// count passed to substr is far too large, and substr cuts it to what is left.
std::vector<std::wstring> LinesOf(const std::wstring& text) {
    std::vector<std::wstring> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(L"\r\n", start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::wstring::npos) return lines;
        start = end + 2;
    }
}

// The count is passed as text because the note shows it with its thousands separator, as in
// "70,000".
std::wstring NoteOnLinesNotShown(const std::string& count) {
    return L"（古い " + WideFromUtf8(count) +
           L" 行は表示していません。すべての行は lotmend-clean で出力できます）";
}

// During a run the box shows the newest lines; at its end it holds the newest 50,000, in
// order, under a line that says how many older ones are not shown.
TEST(MainWindow, LogBoxKeepsTheNewestLinesOfAVeryLongLog) {
    TfrmMain form;
    form.Create();
    const HWND memo = form.Memo1.Handle();
    // The line break in front makes sure that the newest entry begins a line of its own, and
    // matching at the very end rules out a break after it. The size check keeps the subtraction
    // from wrapping round on a short text.
    const auto endsWithLine = [&](int line) {
        const std::wstring text = WindowText(memo);
        const std::wstring newest = L"\r\n画地:" + std::to_wstring(line);
        return text.size() > newest.size() && text.substr(text.size() - newest.size()) == newest;
    };
    const int logged = 120'000;
    // Pieces that the lines kept so far take in, that push the oldest out, and that alone
    // hold more than the box keeps.
    int added = 0;
    // The pieces hold 30,000, 30,000 and 60,000 lines against a limit of 50,000. The counter is
    // not reset between them, so the numbers run on without a gap.
    for (const int until : {30'000, 60'000, logged}) {
        for (; added < until; ++added) form.Memo1.AddLine("画地:" + std::to_string(added));
        form.Memo1.FlushLines();
        EXPECT_TRUE(endsWithLine(until - 1));
    }

    form.Memo1.FinishLines();
    EXPECT_TRUE(endsWithLine(logged - 1));
    const std::vector<std::wstring> lines = LinesOf(WindowText(memo));
    ASSERT_EQ(lines.size(), 1 + 50'000u);
    EXPECT_EQ(lines[0], NoteOnLinesNotShown("70,000"));
    EXPECT_EQ(lines[1], L"画地:" + std::to_wstring(logged - 50'000));
    form.Memo1.FinishLines();  // a run's end may say so twice: still one note
    EXPECT_EQ(LinesOf(WindowText(memo)).size(), 1 + 50'000u);
}

// The note comes with the first line left out, and the next run starts without it.
TEST(MainWindow, LogBoxNotesLeftOutLinesOnlyWhenItLeftSomeOut) {
    TfrmMain form;
    form.Create();
    const struct {
        int logged;
        std::wstring firstLine;
    } runs[] = {
        {50'000, L"画地:0"},
        {50'001, NoteOnLinesNotShown("1")},
        {3, L"画地:0"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.logged);
        form.Memo1.ClearLines();
        for (int i = 0; i < run.logged; ++i) form.Memo1.AddLine("画地:" + std::to_string(i));
        form.Memo1.FinishLines();
        const std::vector<std::wstring> lines = LinesOf(WindowText(form.Memo1.Handle()));
        EXPECT_EQ(lines.front(), run.firstLine);
        EXPECT_EQ(lines.back(), L"画地:" + std::to_wstring(run.logged - 1));
    }
}

// What a file dropped onto the program, "Send to" and "Open with" give: the input box gets
// the file's full path, and nothing else happens.
TEST(MainWindow, FileGivenToTheProgramGoesIntoTheInputBoxAndNothingRuns) {
    const TempDir dir;
    fs::create_directory(dir / "測量 データ");
    // Hangul: not in code page 932.
    const fs::path file = dir / "測量 データ" / fs::u8path("画地 측량.sim");
    fs::copy_file(fs::path(LOTMEND_FIXTURES) / "survey.sim", file);
    // The first argument below is a bare file name, so it can only become a full path through the
    // current folder.
    const CurrentFolder inDir(dir / "測量 データ");
    TfrmMain form;
    form.Create();
    form.Show();
    BoxAnswer answer;

    form.TakeArguments({L"lotmend.exe", L"画地 측량.sim", L"second.sim"});
    // The program's own name is skipped, and the box is expected to hold the first file alone;
    // second.sim is never created here.
    EXPECT_EQ(WindowText(form.Edit1), (fs::current_path() / L"画地 측량.sim").wstring());
    // A full path is taken as it stands and replaces the one from the call before.
    form.TakeArguments({L"lotmend.exe", L"C:\\測量\\missing.sim"});
    EXPECT_EQ(WindowText(form.Edit1), L"C:\\測量\\missing.sim");

    EXPECT_EQ(WindowText(form.Edit2), L"");
    EXPECT_EQ(WindowText(form.Memo1.Handle()), L"");
    EXPECT_EQ(form.ProgressBar1.Position(), 0);
    EXPECT_TRUE(answer.Seen().empty());
}

TEST(MainWindow, DroppedFileGivesItsFullPath) {
    TfrmMain form;
    form.Create();
    const std::wstring path = L"C:\\測量 データ\\画地①.sim";
    for (const HWND edit : {form.Edit1, form.Edit2}) {
        // The two extra characters are the null that ends the path and the null that ends the
        // list. This path has 17 characters, so the list takes 19, or 38 bytes, after the header.
        const std::size_t bytes = sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t);
        // GHND zeroes the block, so both closing nulls are there already and only the characters
        // are copied. Each edit gets a new block, because freeing a drop is the part of the window
        // that receives it.
        const HGLOBAL memory = ::GlobalAlloc(GHND, bytes);
        auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
        // The list's place is an offset in bytes from the start of the header, not a pointer.
        drop->pFiles = sizeof(DROPFILES);
        drop->fWide = TRUE;
        std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), path.c_str(),
                    path.size() * sizeof(wchar_t));
        ::GlobalUnlock(memory);
        ::SendMessageW(edit, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);

        EXPECT_EQ(WindowText(edit), path);
    }
}

// Any handler's error, not just the run's, reaches the error box.
TEST(ErrorBox, ShowsTheErrorTextWithItsClosingPeriodAndTheStopIcon) {
    struct Case {
        std::function<void()> raise;
        std::wstring text;
    };
    // Only the runtime_error brings its displayed text along; for the other two the text is not
    // passed in here, and EListError's must contain the index it was given.
    const Case cases[] = {
        {[] { throw std::bad_alloc(); }, L"メモリが不足しています."},
        {[] { throw EListError(7); }, L"リストのインデックスが範囲を超えています (7)"},
        {[] { throw std::runtime_error("I/O エラー (29)"); }, L"I/O エラー (29)"},
    };
    TfrmMain form;
    form.Create();
    for (const Case& c : cases) {
        // Made anew for each case, so that exactly one box is expected each time.
        BoxAnswer answer;
        // The raising function itself is handed over, so the exception has to be caught inside
        // HandleEvent; one that got out would fail the test.
        HandleEvent(form.Handle(), c.raise);
        ASSERT_EQ(answer.Seen().size(), 1u);
        EXPECT_EQ(answer.Seen()[0].text, c.text);
        EXPECT_EQ(answer.Seen()[0].caption, L"Lotmend");
        EXPECT_TRUE(answer.Seen()[0].stopIcon);
        EXPECT_EQ(answer.Seen()[0].buttons, 1);
    }
}

}  // namespace
}  // namespace lotmend::test
