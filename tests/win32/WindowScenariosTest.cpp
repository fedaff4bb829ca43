#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <optional>
#include <string>

#include "BoxAnswer.h"
#include "FileList.h"
#include "FormFixture.h"
#include "TestSupport.h"
#include "Text.h"
#include "Win32Support_win32.h"
#include "WindowScenarios.h"

namespace lotmend::test {
namespace {

namespace fs = std::filesystem;

// A control's text with its line breaks as "\n".
std::string Utf8Lines(const std::wstring& text) {
    std::string lines = Utf8FromWide(text);
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!(lines[i] == '\r' && i + 1 < lines.size() && lines[i + 1] == '\n')) out += lines[i];
    return out;
}

// The Win32 window, under Wine, as the scenarios use it.
class Win32Window final : public WindowDriver {
public:
    Win32Window()
        : form_(dialogs_.Runner(), 0,
                [this](const fs::path& page) { pages_.push_back(ReadBytes(page)); }) {
        form_.Create();
        form_.Show();
    }

    void TypeInput(const fs::path& text) override { SetText(form_.Edit1, text.wstring()); }
    void TypeOutput(const fs::path& text) override { SetText(form_.Edit2, text.wstring()); }
    fs::path InputBox() override { return fs::path(WindowText(form_.Edit1)); }
    fs::path OutputBox() override { return fs::path(WindowText(form_.Edit2)); }
    void PickInputs(const std::vector<fs::path>& files) override {
        // The Open dialog's answer: one path, or the folder and then each name.
        std::wstring answer =
            files.size() == 1 ? files[0].wstring() : files[0].parent_path().wstring();
        if (files.size() > 1)
            for (const fs::path& file : files) answer += L'\0' + file.filename().wstring();
        dialogs_.answers.push_back(answer);
        Click(form_.Button1);
    }
    void PickOutput(const fs::path& path) override {
        dialogs_.answers.push_back(path.wstring());
        Click(form_.Button2);
    }
    void GiveFiles(const std::vector<fs::path>& files) override {
        std::vector<fs::path> arguments = {L"lotmend.exe"};
        arguments.insert(arguments.end(), files.begin(), files.end());
        form_.TakeArguments(arguments);
    }
    std::vector<ShownBox> Run(const std::function<bool(const ShownBox&)>& answer) override {
        std::vector<bool> barsFull;
        const HWND bar = form_.ProgressBar1.Handle();
        BoxAnswer boxes([&] {
            barsFull.push_back(::SendMessageW(bar, PBM_GETPOS, 0, 0) ==
                               ::SendMessageW(bar, PBM_GETRANGE, FALSE, 0));
        });
        boxes.AnswerQuestionsWith([&](const SeenBox& seen) { return answer(Shown(seen)); });
        Click(form_.Button3);
        std::vector<ShownBox> shown;
        for (std::size_t i = 0; i < boxes.Seen().size(); ++i) {
            shown.push_back(Shown(boxes.Seen()[i]));
            shown.back().barFull = i < barsFull.size() && barsFull[i];
        }
        return shown;
    }
    std::string Log() override { return Utf8Lines(WindowText(form_.Memo1.Handle())); }
    bool PageButtonEnabled() override { return ::IsWindowEnabled(form_.Button4) != FALSE; }
    std::vector<std::string> OpenPage() override {
        pages_.clear();
        Click(form_.Button4);
        return pages_;
    }

    std::string ReplaceQuestion(const fs::path& file) const override {
        return file.u8string() + " は既に存在します。\n上書きしますか?";
    }
    fs::path Device() const override { return L"\\\\.\\NUL"; }
    // Its short name: another name of the same file, as Explorer may hand it on.
    std::optional<fs::path> OtherNameOf(const fs::path& file) override { return ShortNameOf(file); }
    std::optional<fs::path> ShortNameOf(const fs::path& file) override {
        wchar_t name[MAX_PATH];
        const DWORD size = ::GetShortPathNameW(file.c_str(), name, MAX_PATH);
        if (size == 0 || size >= MAX_PATH) return std::nullopt;
        const fs::path shortName(std::wstring(name, size));
        if (shortName.filename() == file.filename()) return std::nullopt;
        return shortName;
    }

private:
    static ShownBox Shown(const SeenBox& seen) {
        return {Utf8Lines(seen.text), seen.question, seen.warningIcon, seen.stopIcon};
    }

    ScriptedDialogs dialogs_;
    std::vector<std::string> pages_;  // opened by 図...
    TfrmMain form_;
};

class WindowScenario : public testing::TestWithParam<lotmend::test::WindowScenario> {};

TEST_P(WindowScenario, GivesTheCarefulResult) {
    TempDir dir;
    Win32Window window;
    GetParam().run(window, dir.Path());
}

INSTANTIATE_TEST_SUITE_P(Win32Window, WindowScenario, testing::ValuesIn(WindowScenarios()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lotmend::test
