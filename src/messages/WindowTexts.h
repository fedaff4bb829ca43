#pragma once

// The window's own texts, Japanese in every language as the form's captions are. "%s" and
// "%1$s" are filled by Format (Messages.h).
namespace lotmend::messages {

// Asked before the window replaces a file it was not told to replace: the question of the
// Windows Save dialog, with the file's full path.
inline constexpr char kReplaceFileQuestion[] = "%s は既に存在します。\n上書きしますか?";

}  // namespace lotmend::messages
