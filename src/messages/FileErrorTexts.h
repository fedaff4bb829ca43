#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The texts of the errors a file meets, Japanese in every language as the log's are: scripts
// match them. The engine's file layer raises them, so they need nothing but the C++ library.
// A path is given in full, as every message names it (FullPathText in the engine).
namespace lotmend::messages {

// A file as the refusals of bad input name it: ファイル "PATH", or 標準入力 for an empty path.
std::string FileText(const std::string& fullPath);

// The output could not be created, written or closed, by the error's code; for another code,
// "I/O エラー (code)".
std::string InOutErrorText(int code);
std::string ListIndexErrorText(std::int64_t index);
std::string CannotOpenText(const std::string& fullPath, const std::string& systemText);
// Another program holds the file open (`locked`: holds a lock on it). `file` is a FileText.
std::string HeldOpenText(const std::string& file, bool locked);
std::string Utf16InputText(const std::string& file);
// `line` counts from 1.
std::string DataAfterNulText(const std::string& file, std::size_t line);
std::string InputChangedText(const std::string& file);
std::string OutputChangedText(const std::string& file);
std::string PlantedLinkText(const std::string& file);
std::string NameTooLongText();

// What a replaced file could not pass on to its new one: its owner, its group, its access
// control list, the extended attributes named in `attributes` (separated by ", "); and
// whether its access was narrowed to make up for it.
std::string AccessNotKeptText(const std::string& file, bool owner, bool group, bool accessList,
                              const std::string& attributes, bool narrowed);

// A replace stopped halfway: where the old file and the cleaned one are kept; an empty path
// for one that no longer exists.
std::string ReplaceIncompleteText(const std::string& file, const std::string& reason,
                                  const std::string& oldFullPath,
                                  const std::string& cleanedFullPath);

}  // namespace lotmend::messages
