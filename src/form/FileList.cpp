/*
 * Converts between the input box's text and the paths it names, without touching the disk. The
 * first character alone decides the form: ReadFileList parses text that opens with a quote and
 * throws at the first part it cannot read. NamesSeveralFiles catches that exception, so half-typed
 * text still gets an answer.
 */
#include "FileList.h"

#include "Errors.h"
#include "Format.h"
#include "WindowTexts.h"

namespace lotmend::form {
namespace {

using Char = BoxText::value_type;
constexpr Char kQuote = '"';
constexpr Char kSpace = ' ';

std::string Utf8(const BoxText& text) { return std::filesystem::path(text).u8string(); }

}  // namespace

bool IsFileList(const BoxText& text) { return !text.empty() && text.front() == kQuote; }

std::vector<std::filesystem::path> ReadFileList(const BoxText& text) {
    std::vector<std::filesystem::path> files;
    std::size_t at = 0;
    while (true) {
        at = text.find_first_not_of(kSpace, at);
        if (at == BoxText::npos) return files;
        if (text[at] != kQuote)
            throw Exception(
                messages::Format(messages::kUnquotedPathInList, {Utf8(text.substr(at))}));
        const std::size_t close = text.find(kQuote, at + 1);
        if (close == BoxText::npos)
            throw Exception(
                messages::Format(messages::kUnclosedQuoteInList, {Utf8(text.substr(at))}));
        files.emplace_back(text.substr(at + 1, close - at - 1));
        // Resumes just past the closing quote: in "a" "b" the first close is 2, so the search goes
        // on from 3.
        at = close + 1;
    }
}

BoxText WriteFileList(const std::vector<std::filesystem::path>& files) {
    // A lone path goes in bare, spaces included; no files at all give an empty text.
    if (files.size() == 1) return files.front().native();
    BoxText text;
    for (const std::filesystem::path& file : files) {
        if (!text.empty()) text += kSpace;
        text += kQuote;
        text += file.native();
        text += kQuote;
    }
    return text;
}

bool NamesSeveralFiles(const BoxText& text) {
    if (!IsFileList(text)) return false;
    try {
        return ReadFileList(text).size() > 1;
    } catch (const Exception&) {
        // Being typed: more than the one quoted path it starts with.
        const std::size_t close = text.find(kQuote, 1);
        // "a" "b counts as several, with text at 4 after the close at 2; "a has no close and does
        // not.
        return close != BoxText::npos && text.find_first_not_of(kSpace, close + 1) != BoxText::npos;
    }
}

}  // namespace lotmend::form
