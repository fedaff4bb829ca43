/*
 * Builds and drives the main window: it creates the controls from the form description, turns
 * window messages into button handlers, and serves as the window that a run reports to. Create
 * makes the window and then its controls, and has to come before the methods that touch them.
 * WindowProc finds the form through the window's user data and passes messages to HandleMessage,
 * which sends clicks through Click to the ButtonNClick methods. Those read the path boxes and hand
 * the work to run_, which calls back through PaintPending, ShowMessage and the Ask methods. Queued
 * input is thrown away at each such callback except ShowOutputPath, so that stray keys and clicks
 * answer nothing.
 */
#include "MainFrm.h"

#include <commctrl.h>
#include <shellapi.h>

#include <filesystem>

#include "Errors.h"
#include "FileDrop.h"
#include "FileList.h"
#include "Format.h"
#include "FormDescription.h"
#include "GivenFile.h"
#include "HandleEvent.h"
#include "MessageBoxes.h"
#include "ProgramIcon.h"
#include "TemporaryFiles.h"
#include "Text.h"
#include "VersionUtils.h"
#include "Win32Support_win32.h"
#include "WindowTexts.h"

namespace form = lotmend::form;

namespace {

constexpr wchar_t kWindowClass[] = L"TfrmMain";
// WS_CLIPCHILDREN keeps the form's own background painting off the controls.
constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME | WS_CLIPCHILDREN;
// Control ids count up from here in the order of form::kControls; CreateControls gives them and
// Control finds them again by the same count, so both must walk the table alike.
constexpr int kFirstControlId = 100;

// The program's icon at the size the system draws it (`width` and `height` name the
// system's metrics for it), shared: loaded once and never destroyed.
HICON ProgramIcon(HINSTANCE instance, int width, int height) {
    return static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(LOTMEND_PROGRAM_ICON),
                                           IMAGE_ICON, ::GetSystemMetrics(width),
                                           ::GetSystemMetrics(height), LR_SHARED));
}

int ScreenDpi() {
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    // Falling back to 96 makes Scaled leave the description's pixels as they are.
    return dpi > 0 ? dpi : 96;
}

struct ControlClass {
    const wchar_t* name;
    DWORD style;
    DWORD exStyle;
};

ControlClass ClassOf(form::Role role) {
    switch (role) {
        case form::Role::Label:
            return {WC_STATICW, SS_LEFT | SS_NOPREFIX, 0};
        case form::Role::Bevel:
            // Drawn by the form (WM_DRAWITEM): an etched static would make itself 2 pixels
            // high and wider than asked.
            return {WC_STATICW, SS_OWNERDRAW, 0};
        case form::Role::Edit:
            return {WC_EDITW, ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
        case form::Role::Button:
            return {WC_BUTTONW, BS_PUSHBUTTON, 0};
        case form::Role::ProgressBar:
            return {PROGRESS_CLASSW, 0, 0};
        case form::Role::Memo:
            // Wraps long lines: no horizontal scrolling, and no scroll bars.
            return {WC_EDITW, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, WS_EX_CLIENTEDGE};
    }
    // Reached only by a value outside the cases above; the class name is then null.
    return {};
}

// Input that came while a run held the window is dropped, not handled after it: a run
// takes no input, and a key pressed during it must not answer the closing message.
void DiscardQueuedInput() {
    // The ranges cover keys, the mouse in the client area and the mouse on the frame. Other
    // messages, such as paints and timers, stay queued for the loop.
    MSG message;
    while (::PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
    while (::PeekMessageW(&message, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
    while (::PeekMessageW(&message, nullptr, WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK, PM_REMOVE)) {
    }
}

// Drops the input at the end of a scope, also when an exception leaves it.
class DiscardInputOnExit {
public:
    DiscardInputOnExit() = default;
    ~DiscardInputOnExit() { DiscardQueuedInput(); }
    DiscardInputOnExit(const DiscardInputOnExit&) = delete;
    DiscardInputOnExit& operator=(const DiscardInputOnExit&) = delete;
};

}  // namespace

void OpenInBrowser(const std::filesystem::path& page) {
    // ShellExecuteW returns an HINSTANCE only by tradition; it is a number to compare, not a
    // handle.
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(nullptr, L"open", page.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // Above 32 is success; below, the old error codes.
    if (result <= 32)
        throw lotmend::Exception(
            lotmend::messages::Format(lotmend::messages::kPageNotOpened, {page.u8string()}));
}

// run_ is handed the log, the progress bar and this form, so it is declared last in the class: it
// is built after them and destroyed before them. No window exists yet; that is left to Create.
TfrmMain::TfrmMain(FileDialogRunner runDialog, int dpi, lotmend::form::BrowserOpener openPage)
    : Memo1([this] { PaintPending(); }),
      runDialog_(std::move(runDialog)),
      openPage_(std::move(openPage)),
      dpi_(dpi > 0 ? dpi : ScreenDpi()),
      run_(Memo1, ProgressBar1, *this) {}

TfrmMain::~TfrmMain() {
    // The window goes first, since its controls still use the font. When the user has already
    // closed it, WM_NCDESTROY has set handle_ to null and only the font is left to free.
    if (handle_ != nullptr) ::DestroyWindow(handle_);
    if (font_ != nullptr) ::DeleteObject(font_);
}

// MulDiv rounds to the nearest pixel: at 120 dpi, 13 becomes 16.25 and so 16; at 144 dpi, 10
// becomes 15.
int TfrmMain::Scaled(int pixels) const { return ::MulDiv(pixels, dpi_, 96); }

void TfrmMain::Create() {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // A window class is registered once per process, so a second form finds the first one's
    // registration and skips this.
    if (!::GetClassInfoExW(instance, kWindowClass, &windowClass)) {
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = instance;
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        // The title bar shows the small one, Alt+Tab the large one, the taskbar either.
        windowClass.hIcon = ProgramIcon(instance, SM_CXICON, SM_CYICON);
        windowClass.hIconSm = ProgramIcon(instance, SM_CXSMICON, SM_CYSMICON);
        // A class brush may be a system colour's index, and Windows wants it with one added.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kWindowClass;
        ::RegisterClassExW(&windowClass);
    }

    // Sized from its client area, so that the controls fit whatever the frame's width.
    RECT outer{0, 0, Scaled(form::kClientWidth), Scaled(form::kClientHeight)};
    ::AdjustWindowRectEx(&outer, kFormStyle, FALSE, 0);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    RECT workArea{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    // Centred in the work area, which leaves out the taskbar: with 0 to 1920 across and a width of
    // 620, left is 650.
    const int left = workArea.left + (workArea.right - workArea.left - width) / 2;
    const int top = workArea.top + (workArea.bottom - workArea.top - height) / 2;

    // The last argument carries this form to WindowProc, which sets handle_ during WM_NCCREATE,
    // before this call returns.
    handle_ =
        ::CreateWindowExW(0, kWindowClass, lotmend::WideFromUtf8(form::kTitle).c_str(), kFormStyle,
                          left, top, width, height, nullptr, nullptr, instance, this);
    if (handle_ == nullptr) throw std::runtime_error("cannot create the main window");
    // Needs handle_, the parent of the controls.
    CreateControls();
}

void TfrmMain::CreateControls() {
    // A negative height asks for the height of the characters, without the internal leading that a
    // positive one would include.
    font_ =
        ::CreateFontW(-Scaled(form::kFontPixelHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                      SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                      DEFAULT_PITCH | FF_DONTCARE, lotmend::WideFromUtf8(form::kFontFace).c_str());
    int id = kFirstControlId;
    for (const form::ControlSpec& spec : form::kControls) {
        const ControlClass controlClass = ClassOf(spec.role);
        const DWORD style =
            WS_CHILD | WS_VISIBLE | controlClass.style | (spec.tabStop ? WS_TABSTOP : 0);
        const HWND control = ::CreateWindowExW(
            controlClass.exStyle, controlClass.name, lotmend::WideFromUtf8(spec.caption).c_str(),
            style, Scaled(spec.rect.left), Scaled(spec.rect.top), Scaled(spec.rect.width),
            Scaled(spec.rect.height), handle_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)),
            ::GetModuleHandleW(nullptr), nullptr);
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        // Only after WM_SETFONT, so that the label's box matches the font it is drawn with.
        if (spec.role == form::Role::Label) SizeLabelToCaption(control);
    }
    // The dialog manager moves the focus in the order of the controls' z-order: put the
    // controls of the tab order at the bottom, one after the other.
    for (const form::ControlSpec* spec : form::InTabOrder())
        ::SetWindowPos(Control(spec->name), HWND_BOTTOM, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    // The handles are null until here. Click and HandleMessage tell the controls apart by
    // comparing with them.
    Label1 = Control("Label1");
    Label2 = Control("Label2");
    Label3 = Control("Label3");
    Bevel1 = Control("Bevel1");
    Label4 = Control("Label4");
    Label5 = Control("Label5");
    Label6 = Control("Label6");
    Label7 = Control("Label7");
    Edit1 = Control("Edit1");
    Button1 = Control("Button1");
    Edit2 = Control("Edit2");
    Button2 = Control("Button2");
    ProgressBar1.Attach(Control("ProgressBar1"));
    Button3 = Control("Button3");
    Memo1.Attach(Control("Memo1"));
    Button4 = Control("Button4");
    ::EnableWindow(Button4, FALSE);  // until a run has a page
    // An edit takes 32,767 typed or pasted characters unless told otherwise: the paths of a
    // thousand files must all fit.
    for (HWND edit : {Edit1, Edit2}) ::SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    AcceptDroppedFilePaths(Edit1, true);
    AcceptDroppedFilePaths(Edit2, false);
}

// Gives null for a name that the description lacks, and for a control that does not exist.
HWND TfrmMain::Control(std::string_view name) const {
    int id = kFirstControlId;
    for (const form::ControlSpec& spec : form::kControls) {
        if (spec.name == name) return ::GetDlgItem(handle_, id);
        ++id;
    }
    return nullptr;
}

void TfrmMain::SizeLabelToCaption(HWND label) const {
    const std::wstring caption = WindowText(label);
    const HDC dc = ::GetDC(label);
    // A fresh device context holds the system font, so the label's own must be selected before
    // measuring; the old one is put back before the context is released.
    const HGDIOBJ previous = ::SelectObject(dc, font_);
    RECT size{};
    ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &size,
                DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc, previous);
    ::ReleaseDC(label, dc);
    ::SetWindowPos(label, nullptr, 0, 0, size.right, size.bottom,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TfrmMain::Show() {
    ::ShowWindow(handle_, SW_SHOWNORMAL);
    ::UpdateWindow(handle_);
    ::SetFocus(Edit1);
}

void TfrmMain::TakeArguments(const std::vector<std::filesystem::path>& arguments) {
    const std::vector<std::filesystem::path> files = form::GivenFiles(arguments);
    // With no files given, the box keeps its text.
    if (!files.empty()) ::SetWindowTextW(Edit1, form::WriteFileList(files).c_str());
}

void TfrmMain::Button1Click() {
    // A cancelled dialog gives nothing and leaves the box as it was.
    if (const auto answer = runDialog_(handle_, OpenDialogSpec()))
        ::SetWindowTextW(Edit1, form::WriteFileList(ChosenFiles(*answer)).c_str());
}

void TfrmMain::Button2Click() {
    if (form::NamesSeveralFiles(WindowText(Edit1))) {
        if (const auto folder = runDialog_(handle_, FolderDialogSpec()))
            ::SetWindowTextW(Edit2, folder->c_str());
    } else if (const auto path = runDialog_(handle_, SaveDialogSpec())) {
        ::SetWindowTextW(Edit2, path->c_str());
        // The Save dialog has OFN_OVERWRITEPROMPT, so the user has already agreed to replace an
        // existing file; the run is told which input and output that answer was for. The folder
        // dialog asks no such question, so its branch reports nothing.
        run_.OutputConfirmed(std::filesystem::path(WindowText(Edit1)), *path);
    }
}

void TfrmMain::Button3Click() {
    // Declared first and so destroyed last: the input is dropped after Button4 has been set. Both
    // happen while an exception unwinds, before HandleEvent shows its error box.
    const DiscardInputOnExit discard;
    // Also when the run fails: its page, or none.
    const struct PageButton {
        TfrmMain& form;
        ~PageButton() { ::EnableWindow(form.Button4, form.run_.HasPage()); }
    } pageButton{*this};
    run_.RunBoxes(std::filesystem::path(WindowText(Edit1)),
                  std::filesystem::path(WindowText(Edit2)));
}

void TfrmMain::Button4Click() { run_.ShowPage(openPage_); }

void TfrmMain::FormShow() {
    SetWindowTextUtf8(Label5, FooterVersionCaption());
    // The label was sized for the description's caption, so it is measured again for the new text.
    SizeLabelToCaption(Label5);
}

void TfrmMain::PaintPending() {
    // Input goes first, then the areas already marked invalid are painted at once, without the
    // message loop. RDW_INVALIDATE is absent, so nothing else is redrawn.
    DiscardQueuedInput();
    ::RedrawWindow(handle_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The call below needs its leading ::, because inside the class the plain name means this member,
// which takes one argument.
void TfrmMain::ShowMessage(const std::string& text) {
    DiscardQueuedInput();
    ::ShowMessage(handle_, text);
}

bool TfrmMain::AskToReplace(const std::filesystem::path& file) {
    DiscardQueuedInput();
    return AskYesNo(
        handle_,
        lotmend::messages::Format(lotmend::messages::kReplaceFileQuestion, {file.u8string()}),
        MB_ICONEXCLAMATION);
}

bool TfrmMain::Ask(const std::string& question) {
    DiscardQueuedInput();
    return AskYesNo(handle_, question, MB_ICONEXCLAMATION);
}

void TfrmMain::ShowOutputPath(const std::filesystem::path& output) {
    ::SetWindowTextW(Edit2, output.c_str());
}

void TfrmMain::Click(HWND button) {
    // Handlers can show dialogs that pump messages, so a click may arrive while another is still
    // being handled; it is dropped whenever the run takes none.
    if (!run_.TakesClicks()) return;
    HandleEvent(handle_, [&] {
        // The handles differ, so at most one handler runs; another button does nothing.
        if (button == Button1) Button1Click();
        if (button == Button2) Button2Click();
        if (button == Button3) Button3Click();
        if (button == Button4) Button4Click();
    });
}

LRESULT CALLBACK TfrmMain::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form =
            static_cast<TfrmMain*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        // Set here because messages sent during creation already reach HandleMessage, which uses
        // handle_.
        form->handle_ = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TfrmMain*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    // Some messages, such as WM_GETMINMAXINFO, come before WM_NCCREATE, when no form is attached
    // yet.
    if (form == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
    // The last message a window gets. Detaching the form here keeps the destructor from destroying
    // the window twice, and the default handling uses window because handle_ is now null.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        form->handle_ = nullptr;
        if (form->quitWhenClosed_) ::PostQuitMessage(0);
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    return form->HandleMessage(message, wParam, lParam);
}

// A case that breaks goes on to the default handling at the end; one that returns has dealt with
// the message itself.
LRESULT TfrmMain::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // BN_CLICKED is 0, which a menu command also has in its high word; only a control
            // sends its handle in lParam.
            if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
                Click(reinterpret_cast<HWND>(lParam));
                return 0;
            }
            break;
        case WM_SHOWWINDOW:
            // Sent before the window becomes visible, so the version is in place when it appears.
            // shown_ keeps later hiding and showing from running FormShow again.
            if (wParam && !shown_) {
                shown_ = true;
                FormShow();
            }
            break;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT: {
            // The form's labels and the log are drawn on the button face; the path boxes
            // keep the window colour.
            const auto control = reinterpret_cast<HWND>(lParam);
            // A read-only or disabled edit sends WM_CTLCOLORSTATIC instead and takes the button
            // face without this test.
            if (message == WM_CTLCOLOREDIT && control != Memo1.Handle()) break;
            ::SetBkColor(reinterpret_cast<HDC>(wParam), ::GetSysColor(COLOR_BTNFACE));
            ::SetTextColor(reinterpret_cast<HDC>(wParam), ::GetSysColor(COLOR_WINDOWTEXT));
            // The brush fills the control's background. It belongs to the system and must not be
            // deleted.
            return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
        }
        case WM_DRAWITEM: {
            // The separator: a lowered line along the top edge of its rectangle.
            auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            if (item->hwndItem != Bevel1) break;
            RECT line = item->rcItem;
            ::FillRect(item->hDC, &line, ::GetSysColorBrush(COLOR_BTNFACE));
            ::DrawEdge(item->hDC, &line, EDGE_ETCHED, BF_TOP);
            return TRUE;
        }
        case WM_ACTIVATE:
            // Back to the control that had the focus, as a dialog does.
            if (LOWORD(wParam) == WA_INACTIVE) {
                // Windows moves the focus away on leaving, so it is noted now; IsChild below
                // checks that the handle still names a control of this window.
                focus_ = ::GetFocus();
            } else if (focus_ != nullptr && ::IsChild(handle_, focus_)) {
                ::SetFocus(focus_);
                // The default handling would give the focus to the window itself and undo this.
                return 0;
            }
            break;
        case WM_ENDSESSION:
            // The session ends, and the process with it, perhaps in the middle of a run: the
            // old output stays, and no temporary file is left beside it.
            if (wParam) lotmend::RemoveTemporaryFilesNow();
            // The process may be ended once this returns, without running destructors, so the
            // removal cannot wait for them.
            return 0;
        case WM_CLOSE:
            // The run can refuse, and the window then stays open. Otherwise DestroyWindow leads to
            // WM_NCDESTROY, which ends the message loop for the main form.
            if (run_.MayClose()) ::DestroyWindow(handle_);
            return 0;
        default:
            break;
    }
    return ::DefWindowProcW(handle_, message, wParam, lParam);
}
