/*
 * Builds each error sentence by filling a fixed Japanese template and returns it as a new string,
 * without looking at any file. Some templates put quotes around a full path themselves; others
 * insert the file argument as given, so that a FileText result, which brings its own quotes, fits
 * there.
 */
#include "FileErrorTexts.h"

#include "Format.h"

namespace lotmend::messages {

std::string FileText(const std::string& fullPath) {
    return fullPath.empty() ? std::string("標準入力") : Format("ファイル \"%s\"", {fullPath});
}

std::string InOutErrorText(int code) {
    switch (code) {
        case 2:
            return "ファイルが見つかりません";
        case 3:
            return "ファイル名の指定が間違っています";
        case 4:
            return "オープンしたファイルが多すぎます";
        case 5:
            return "ファイルへのアクセスが拒否されました";
        case 101:
            return "ディスクがいっぱいです";
        // The number stays in the text, so that 32 gives "I/O エラー (32)".
        default:
            return Format("I/O エラー (%s)", {std::to_string(code)});
    }
}

std::string ListIndexErrorText(std::int64_t index) {
    return Format("リストのインデックスが範囲を超えています (%s)", {std::to_string(index)});
}

std::string CannotOpenText(const std::string& fullPath, const std::string& systemText) {
    return Format("ファイル \"%s\". %s は開けません", {fullPath, systemText});
}

std::string HeldOpenText(const std::string& file, bool locked) {
    // The second argument completes the clause, so both choices must read correctly between "が"
    // and "。".
    return Format(
        "%1$s は他のプログラムが%2$s。そのプログラムでファイルを閉じてから、もう一度実行"
        "してください",
        {file, locked ? "ロックしています" : "使用中です"});
}

std::string Utf16InputText(const std::string& file) {
    return Format(
        "%s は UTF-16 (Unicode) で保存されています。SIMAファイルは Shift-JIS のテキストな"
        "ので、ANSI (Shift-JIS) で保存し直してから実行してください",
        {file});
}

std::string DataAfterNulText(const std::string& file, std::size_t line) {
    return Format(
        "%1$s の %2$s 行目に NUL 文字があり、その後にもデータが続いています。SIMAファイル "
        "(テキスト) ではないため処理しませんでした",
        {file, std::to_string(line)});
}

std::string InputChangedText(const std::string& file) {
    return Format("%s は処理中に他のプログラムによって変更されました。もう一度実行してください",
                  {file});
}

std::string OutputChangedText(const std::string& file) {
    return Format("%s は実行を始めた後に作られたか置き換えられたため、書き込みませんでした",
                  {file});
}

std::string PlantedLinkText(const std::string& file) {
    return Format(
        "%s は、だれでも書き込めるフォルダーにある他のユーザーのシンボリックリンクです。"
        "リンク先を書き換えることになるため処理しませんでした",
        {file});
}

std::string NameTooLongText() { return "ファイル名またはパスが長すぎます"; }

std::string AccessNotKeptText(const std::string& file, bool owner, bool group, bool accessList,
                              const std::string& attributes, bool narrowed) {
    std::string what;
    // Puts the separator before each item except the first: owner and group together give
    // "所有者、グループ".
    const auto add = [&](const std::string& item) { what += (what.empty() ? "" : "、") + item; };
    if (owner) add("所有者");
    if (group) add("グループ");
    if (accessList) add("アクセス制御リスト (ACL)");
    if (!attributes.empty()) add(Format("拡張属性 (%s)", {attributes}));
    // The narrowing sentence brings its own leading "。", so without it the text ends with no full
    // stop.
    return Format("%1$s の%2$sを新しいファイルに引き継げませんでした%3$s",
                  {file, what, narrowed ? "。アクセス権は広げずに狭めました" : ""});
}

std::string ReplaceIncompleteText(const std::string& file, const std::string& reason,
                                  const std::string& oldFullPath,
                                  const std::string& cleanedFullPath) {
    // Collects clauses ending in "に", which the last template completes with "残っています". With paths
    // A and B it holds: 元のファイルは "A" に、整理したファイルは "B" に. With one path there is a single clause and
    // no "、".
    std::string kept;
    if (!oldFullPath.empty()) kept = Format("元のファイルは \"%s\" に", {oldFullPath});
    if (!oldFullPath.empty() && !cleanedFullPath.empty()) kept += "、";
    if (!cleanedFullPath.empty())
        AppendFormatted(kept, "整理したファイルは \"%s\" に", {cleanedFullPath});
    return Format("%1$s を置き換えられませんでした (%2$s)。%3$s残っています", {file, reason, kept});
}

}  // namespace lotmend::messages
