#include "Errors.h"

#include <cerrno>
#include <utility>

namespace lotmend {
namespace {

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
        default:
            return "I/O エラー (" + std::to_string(code) + ")";
    }
}

}  // namespace

EListError::EListError(std::int64_t index)
    : Exception("リストのインデックスが範囲を超えています (" + std::to_string(index) + ")") {}

// The folder alone is made absolute: Windows would read a last name such as "nul.sim" as a
// device there, and cut a trailing dot, and the message must name the file as given.
std::string FullPathText(const std::filesystem::path& path) {
    if (path.empty()) return {};
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(folder, error) / path.filename();
    return (error ? path : full.lexically_normal()).u8string();
}

namespace {

// The file as the refusals of bad input name it.
std::string FileText(const std::filesystem::path& path) {
    return path.empty() ? std::string("標準入力") : "ファイル \"" + FullPathText(path) + "\"";
}

}  // namespace

EFOpenError::EFOpenError(const std::filesystem::path& path, const std::string& systemText)
    : Exception("ファイル \"" + FullPathText(path) + "\". " + systemText + " は開けません") {}

namespace {

// What the errors of a file that another program holds say.
std::string HeldOpenText(const std::filesystem::path& path, bool locked) {
    return FileText(path) +
           (locked ? " は他のプログラムがロックしています。" : " は他のプログラムが使用中です。") +
           "そのプログラムでファイルを閉じてから、もう一度実行してください";
}

}  // namespace

EFOpenError EFOpenError::HeldOpen(const std::filesystem::path& path, bool locked) {
    return EFOpenError(HeldOpenText(path, locked));
}

ENotSimaText ENotSimaText::Utf16(const std::filesystem::path& path) {
    return ENotSimaText(FileText(path) +
                        " は UTF-16 (Unicode) で保存されています。SIMAファイルは Shift-JIS の"
                        "テキストなので、ANSI (Shift-JIS) で保存し直してから実行してください");
}

ENotSimaText ENotSimaText::DataAfterNul(const std::filesystem::path& path, std::size_t line) {
    return ENotSimaText(FileText(path) + " の " + std::to_string(line) +
                        " 行目に NUL 文字があり、その後にもデータが続いています。"
                        "SIMAファイル (テキスト) ではないため処理しませんでした");
}

EInputChanged::EInputChanged(const std::filesystem::path& path)
    : EFOpenError(FileText(path) +
                  " は処理中に他のプログラムによって変更されました。もう一度実行してください") {}

EInOutError::EInOutError(int code) : EInOutError(code, InOutErrorText(code)) {}

EInOutError::EInOutError(int code, const std::string& text) : Exception(text), code_(code) {}

EInOutError EInOutError::FromSystem(int systemError, const std::string& reason) {
    const int code = -systemError;
    return EInOutError(code, InOutErrorText(code) + ": " + reason);
}

EInOutError EInOutError::HeldOpen(int systemError, bool locked, const std::filesystem::path& path) {
    return EInOutError(-systemError, HeldOpenText(path, locked));
}

EInOutError EInOutError::PlantedLink(const std::filesystem::path& link) {
    return EInOutError(-EACCES,
                       FileText(link) +
                           " は、だれでも書き込めるフォルダーにある他のユーザーのシンボリックリンク"
                           "です。リンク先を書き換えることになるため処理しませんでした");
}

EInOutError EInOutError::NameTooLong() {
    return EInOutError(-ENAMETOOLONG, "ファイル名またはパスが長すぎます");
}

std::string AccessNotKeptText(const std::filesystem::path& path, const AccessNotKept& lost) {
    std::string what;
    const auto add = [&](const std::string& item) { what += (what.empty() ? "" : "、") + item; };
    if (lost.owner) add("所有者");
    if (lost.group) add("グループ");
    if (lost.accessList) add("アクセス制御リスト (ACL)");
    if (!lost.attributes.empty()) add("拡張属性 (" + lost.attributes + ")");
    return FileText(path) + " の" + what + "を新しいファイルに引き継げませんでした" +
           (lost.narrowed ? "。アクセス権は広げずに狭めました" : "");
}

namespace {

std::string ReplaceIncompleteText(const std::string& reason, const std::filesystem::path& target,
                                  const std::filesystem::path& old,
                                  const std::filesystem::path& cleaned) {
    std::string kept;
    if (!old.empty()) kept = "元のファイルは \"" + FullPathText(old) + "\" に";
    if (!old.empty() && !cleaned.empty()) kept += "、";
    if (!cleaned.empty()) kept += "整理したファイルは \"" + FullPathText(cleaned) + "\" に";
    return FileText(target) + " を置き換えられませんでした (" + reason + ")。" + kept +
           "残っています";
}

}  // namespace

EReplaceIncomplete::EReplaceIncomplete(int systemError, const std::string& reason,
                                       const std::filesystem::path& target,
                                       const std::filesystem::path& old,
                                       const std::filesystem::path& cleaned)
    : EInOutError(-systemError, ReplaceIncompleteText(reason, target, old, cleaned)) {}

}  // namespace lotmend
