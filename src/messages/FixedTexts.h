#pragma once

#include <string>

#include "Line.h"

// Lotmend's fixed texts, the same in every face and every language: scripts match them.
// So are the window's (WindowTexts.h) and the file errors' (FileErrorTexts.h); every other
// text is translated (Messages.h, po/).
namespace lotmend::messages {

inline constexpr char kParcelLogPrefix[] = "画地:";
// Logged for a parcel without a D99 (the next D00 or the end of the file comes first), whose
// lines are then written as they stand: the start of the warning, the parcel's log line, the
// rest.
inline constexpr char kUnclosedParcelWarningStart[] = "警告: ";
inline constexpr char kUnclosedParcelWarningEnd[] =
    " に終わり(D99)がないため、重複を削除せずに出力しました。";
inline constexpr char kCleaningFinishedMessage[] = "重複の削除が終了しました。";
// The error of a run that ran out of memory.
inline constexpr char kOutOfMemoryError[] = "メモリが不足しています";
// The error of a system without the conversion from code page 932 that the log needs.
inline constexpr char kNoCp932Conversion[] = "CP932 の文字コード変換を利用できません";

// A parcel's log line: "画地:" and its name text, read as code page 932. Reuses `line`.
void MakeParcelLogLine(Line nameText, std::string& line);
// The warning of a parcel without a D99, naming it by its log line. Reuses `line`.
void MakeUnclosedParcelWarning(Line nameText, std::string& line);

}  // namespace lotmend::messages
