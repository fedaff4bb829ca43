#pragma once

#include <filesystem>

#include "ByteSink.h"
#include "CleaningHost.h"
#include "LineSource.h"

namespace lotmend {

inline constexpr char kParcelLogPrefix[] = "画地:";
// Logged when the file ends inside a parcel, whose lines are then written uncleaned.
inline constexpr char kUnclosedParcelWarning[] =
    "警告: 最後の画地に終わり(D99)がないため、重複を削除せずに出力しました。";
inline constexpr char kCleaningFinishedMessage[] = "重複の削除が終了しました。";

// Reads the input SIMA file, writes its cleaned copy to the output path and reports to the
// host: one log line per parcel, one bar step per input line, then the closing message.
// Errors (EFOpenError, EInOutError, ...) leave the previous output untouched.
void CleanSimaFile(const std::filesystem::path& input, const std::filesystem::path& output,
                   CleaningHost& host);

// The part of the run after the input has been opened and the output created: cleans the
// lines into `output`, commits it and reports to the host. Lets the run be driven from memory.
void CleanSimaLines(LineSource& lines, ByteSink& output, CleaningHost& host);

}  // namespace lotmend
