#pragma once

// The window's own texts, Japanese in every language as the form's captions are. "%s" and
// "%1$s" are filled by Format (Format.h).
namespace lotmend::messages {

// The captions of the form's labels and buttons (FormDescription.h), and the name of the Open
// and Save dialogs' one filter.
inline constexpr char kInputFileCaption[] = "画地の始終点の重複を削除するSIMAファイル:";
inline constexpr char kOutputFileCaption[] = "削除後のSIMAファイル:";
inline constexpr char kLogCaption[] = "ログ:";
inline constexpr char kBrowseCaption[] = "参照...";
inline constexpr char kRunCaption[] = "実行";
inline constexpr char kPageCaption[] = "図...";
inline constexpr char kSimaFilterName[] = "SIMAファイル (*.sim)";

// Asked before the window replaces a file it was not told to replace: the question of the
// Windows Save dialog, with the file's full path.
inline constexpr char kReplaceFileQuestion[] = "%s は既に存在します。\n上書きしますか?";

// Several files in the input box (each path in double quotes), refused before anything runs.
// The text of the box from the part that cannot be read.
inline constexpr char kUnclosedQuoteInList[] = "ファイル名を囲む \" が閉じていません: %s";
inline constexpr char kUnquotedPathInList[] =
    "ファイルが複数のときは、それぞれのパスを \" で囲んでください: %s";
// A full path.
inline constexpr char kListedFileMissing[] = "ファイル \"%s\" が見つかりません";
inline constexpr char kOutputFolderNeeded[] =
    "ファイルが複数のときは、削除後のSIMAファイルの欄に出力先のフォルダーを指定してください";
inline constexpr char kOutputFolderMissing[] =
    "フォルダー \"%s\" が見つかりません。ファイルが複数のときは、出力先に既存のフォルダーを指定"
    "してください";
// Two full paths.
inline constexpr char kSameFileNames[] =
    "ファイル \"%1$s\" と \"%2$s\" は名前が同じため、一つのフォルダーに書き出せません";

// Asked before several files are cleaned in place.
inline constexpr char kReplaceOriginalsQuestion[] =
    "元のファイルを整えたファイルで置き換えますか？";
// Asked before files of the same names in the output folder are replaced: the folder, and
// how many.
inline constexpr char kReplaceInFolderQuestion[] =
    "フォルダー \"%1$s\" には同じ名前のファイルが %2$s 件あります。整えたファイルで置き換えま"
    "すか？";

// The log of a run over several files: a line with each file's name before its parcels,
// then, when cleaning changes nothing in it, what became of it, or its error.
inline constexpr char kFileLogPrefix[] = "ファイル:";
inline constexpr char kFileLeftAsItWas[] = "変更なし: 整えるところがないため、書き直していません";
inline constexpr char kFileCopiedUnchanged[] = "変更なし: 元のファイルと同じ内容で書き出しました";
inline constexpr char kFileErrorPrefix[] = "エラー: ";

// Under the closing message of a run over several files: how many files were cleaned, left
// unchanged and failed; and when any failed, a line for each, with its error.
inline constexpr char kFilesSummary[] = "整えたファイル: %1$s 件、変更なし: %2$s 件、失敗: %3$s 件";
// Under the closing message when the log holds a warning (a parcel written as it stands); in
// a run over several files, with how many files got one.
inline constexpr char kWarningInLogNote[] = "ログに警告があります。確かめてください。";
inline constexpr char kFilesWarnedNote[] = "警告のあったファイル: %s 件。ログを確かめてください。";
inline constexpr char kFailedFilesHeading[] = "失敗したファイル:";
inline constexpr char kFailedFileLine[] = "%1$s: %2$s";

// The first line of a log box that keeps only the newest lines of a long run: how many older
// lines it does not show (with thousands separators), and where to get them all.
inline constexpr char kShortenedLogNote[] =
    "（古い %s 行は表示していません。すべての行は lotmend-clean で出力できます）";

// The page of the last run (図...): its folder in the user's temporary folder could not be
// made there; the browser could not be started on it. A full path.
inline constexpr char kPageFolderNotMade[] = "図のページを書くフォルダーを作れませんでした: %s";
inline constexpr char kPageNotOpened[] = "図のページをブラウザーで開けませんでした: %s";

}  // namespace lotmend::messages
