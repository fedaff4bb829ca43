#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "Version.h"
#include "WindowTexts.h"

// The main window as one table that every window builds its controls from: names, kinds,
// places and sizes at 96 dpi, captions (their texts are the window's, WindowTexts.h), tab
// order, and what the dialogs and the font are.
namespace lotmend::form {

enum class Role { Label, Bevel, Edit, Button, ProgressBar, Memo };

struct Rect {
    int left;
    int top;
    int width;
    int height;
};

struct ControlSpec {
    std::string_view name;
    Role role;
    // Labels size themselves to their captions: theirs is the caption's size as designed.
    Rect rect;
    std::string_view caption;  // UTF-8; empty for a control without one
    int tabOrder;              // -1: not in the tab order
    bool tabStop;              // reached by Tab (the log keeps its place in the order but is not)
};

inline constexpr std::string_view kTitle = "Lotmend";

// The client area of the classic 455 x 341 window (3-pixel frame, 22-pixel title bar).
inline constexpr int kClientWidth = 449;
inline constexpr int kClientHeight = 316;

inline constexpr std::string_view kFontFace = "ＭＳ Ｐゴシック";
inline constexpr int kFontPixelHeight = 12;

// The Open and Save dialogs: one filter entry, and the extension the Save dialog adds.
inline constexpr std::string_view kSimaFilterName = messages::kSimaFilterName;
inline constexpr std::string_view kSimaFilterPattern = "*.sim";
inline constexpr std::string_view kSaveDefaultExtension = "sim";

// In the order of the form: labels and the separator first, then the controls that take
// input, in tab order.
inline constexpr std::array<ControlSpec, 16> kControls = {{
    {"Label1", Role::Label, {8, 16, 234, 12}, messages::kInputFileCaption, -1, false},
    {"Label2", Role::Label, {8, 64, 118, 12}, messages::kOutputFileCaption, -1, false},
    {"Label3", Role::Label, {8, 112, 23, 12}, messages::kLogCaption, -1, false},
    {"Bevel1", Role::Bevel, {8, 264, 433, 9}, "", -1, false},
    {"Label4", Role::Label, {8, 272, 57, 12}, "Lotmend", -1, false},
    // Replaced by the version before the window is first shown.
    {"Label5", Role::Label, {8, 288, 33, 12}, "Label5", -1, false},
    // The publisher's notice, which the Windows programs' details give too.
    {"Label6", Role::Label, {320, 272, 118, 12}, LOTMEND_COPYRIGHT, -1, false},
    {"Label7", Role::Label, {328, 288, 109, 12}, "lotmend.example", -1, false},
    {"Edit1", Role::Edit, {8, 32, 377, 20}, "", 0, true},
    {"Button1", Role::Button, {392, 32, 49, 21}, messages::kBrowseCaption, 1, true},
    {"Edit2", Role::Edit, {8, 80, 377, 20}, "", 2, true},
    {"Button2", Role::Button, {392, 80, 49, 21}, messages::kBrowseCaption, 3, true},
    {"ProgressBar1", Role::ProgressBar, {8, 240, 377, 13}, "", 4, false},
    {"Button3", Role::Button, {392, 128, 49, 21}, messages::kRunCaption, 5, true},
    {"Memo1", Role::Memo, {8, 128, 377, 105}, "", 6, false},
    // Beside the log, under the Run button: the page of the last run, in the browser.
    {"Button4", Role::Button, {392, 156, 49, 21}, messages::kPageCaption, 7, true},
}};

// The row of the control with that name; throws std::out_of_range for an unknown one.
const ControlSpec& Control(std::string_view name);

// The controls that have a place in the tab order, in that order.
std::vector<const ControlSpec*> InTabOrder();

// Those of them that Tab stops at, in that order.
std::vector<const ControlSpec*> TabStops();

}  // namespace lotmend::form
