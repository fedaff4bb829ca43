#pragma once

#include <string>

#include "LineList.h"

// The system's own texts, the same in every face and every language: scripts match them.
// The file errors' texts belong to the engine's file layer (src/cleaning/Errors.cpp); every
// other text is translated (Messages.h, po/).
namespace lotmend::messages {

inline constexpr char kParcelLogPrefix[] = "画地:";
// Logged when the file ends inside a parcel, whose lines are then written uncleaned.
inline constexpr char kUnclosedParcelWarning[] =
    "警告: 最後の画地に終わり(D99)がないため、重複を削除せずに出力しました。";
inline constexpr char kCleaningFinishedMessage[] = "重複の削除が終了しました。";

// A parcel's log line: "画地:" and its name text, read as code page 932. Reuses `line`.
void MakeParcelLogLine(Line nameText, std::string& line);

}  // namespace lotmend::messages
