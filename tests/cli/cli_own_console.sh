#!/usr/bin/env bash
# Usage: cli_own_console.sh LOTMEND_CLEAN CONSOLE_SCREEN FIXTURES RUNNER
# lotmend-clean.exe started as Explorer starts it, with a console of its own: files dropped
# onto it are cleaned in place, never taken as INPUT OUTPUT; a double click with no file tells
# how to use it; and the console waits for Enter before it closes.
set -u
clean=$1 screen_tool=$2 fixtures=$3 runner=$4
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/checks.sh"

windows_path() { printf 'Z:%s' "${1//\//\\}"; }  # Wine's drive Z: is the root
prompt='Enter キーを押すと、このウィンドウを閉じます。'
usage='lotmend-clean は SIMA ファイル (.sim) をコマンドラインで整理します。

ファイルを整理するには、エクスプローラーでファイルを lotmend-clean.exe に
ドロップしてください。それぞれのファイルがその場で整理されます。
画面で整理するには、lotmend.exe を起動してください。
コマンド プロンプト (cmd.exe) から使うときは、そこで
lotmend-clean.exe --help を実行すると使い方が表示されます。'
done_all='2 個のファイルを処理しました。どのファイルも整理済みです。'
done_msg='重複の削除が終了しました。'

# A fresh desktop folder: two surveys, as a user drags them onto the program.
desk="$work/デスクトップ"
setup_desk() {
    rm -rf "$desk" && mkdir "$desk"
    cp "$fixtures/survey.sim" "$desk/地区001.sim" && cp "$here/fixtures/duplicates.sim" "$desk/地区002.sim"
    cp "$fixtures/survey.cleaned.sim" "$desk/済.sim"
}
listing() { ls -A "$desk" | tr '\n' ' '; }

# Starts lotmend-clean.exe with ARGUMENTS as Explorer does, through `start /wait`, which
# gives it a console of its own (GetConsoleProcessList counts it alone there, as under
# Explorer; 0 when Wine runs it on a terminal). console_screen writes what that console shows
# once the prompt (or $awaited) is there to SCREEN, then presses Enter.
#   start_alone SCREEN ARGUMENT...
start_alone() {
    local screen=$1; shift
    rm -f "$screen" "$screen.ready"
    "$runner" "$screen_tool" lotmend-clean.exe "${awaited:-$prompt}" "$screen" </dev/null >/dev/null 2>"$work/screen.err" &
    local reader=$!
    for _ in $(seq 200); do [ -e "$screen.ready" ] && break; sleep 0.1; done
    (cd "$desk" && timeout 60 "$runner" cmd /c start /wait "$(windows_path "$clean")" "$@" </dev/null >/dev/null 2>&1)
    status=$?
    wait "$reader"
    check "console read and Enter pressed ($*)" "0: " "$?: $(cat "$work/screen.err")"
}

# Two files dropped: each cleaned in place (the second is not replaced by the first), the
# log and the summary shown, and the console kept open until Enter.
setup_desk
a=$(windows_path "$desk/地区001.sim") b=$(windows_path "$desk/地区002.sim")
start_alone "$work/screen" "$a" "$b"
check "drop: status" 0 "$status"
check "drop: first file cleaned in place" "" "$(cmp "$fixtures/survey.cleaned.sim" "$desk/地区001.sim" 2>&1)"
check "drop: second file cleaned in place" "" "$(cmp "$here/fixtures/duplicates.cleaned.sim" "$desk/地区002.sim" 2>&1)"
check "drop: nothing else in the folder" "地区001.sim 地区002.sim 済.sim " "$(listing)"
screen=$(cat "$work/screen")
[[ $screen == *"地区001.sim: $done_msg"*"地区002.sim: 画地:1,101-1,1,"* ]]
check "drop: the log shown" 0 $?
check "drop: the summary and the prompt end the console" "$done_all"$'\n\n'"$prompt" "$(tail -3 <<< "$screen")"

# Two files dropped where the console is not recognised as one of its own (a console without
# a title, as Wine's first console has): they are INPUT OUTPUT, and the second, which is
# there, is replaced only after the console's question, No the default. Enter keeps it.
setup_desk
awaited='を上書きしますか? (Yes/No):'
LOTMEND_OWN_CONSOLE=0 start_alone "$work/screen" "$a" "$b"
unset awaited
check "drop not recognised: status" 1 "$status"
check "drop not recognised: the second file kept" "" "$(cmp "$here/fixtures/duplicates.sim" "$desk/地区002.sim" 2>&1)"
check "drop not recognised: the first file kept" "" "$(cmp "$fixtures/survey.sim" "$desk/地区001.sim" 2>&1)"
[[ $(cat "$work/screen") == *"地区002.sim を上書きしますか? (Yes/No):"* ]]
check "drop not recognised: the question shown ($(cat "$work/screen"))" 0 $?

# A survey whose parcel name holds terminal controls (clear the screen, set the title, ring
# the bell): the console shows them as escapes, never acts on them.
setup_desk
printf 'D00,1,\033[2J\033]0;T\007x,1,\r\nB01,1,P1,\r\nD99,\r\n' > "$desk/地区001.sim"
start_alone "$work/screen" "$(windows_path "$desk/地区001.sim")"
[[ $(cat "$work/screen") == *'地区001.sim: 画地:1,\033[2J\033]0;T\ax,1,'* ]]
check "controls in a name: shown as escapes" 0 $?

# A double click: no file. How to use it, then Enter; nothing written.
setup_desk
start_alone "$work/screen"
check "double click: status" 0 "$status"
check "double click: how to use it" "$usage"$'\n\n'"$prompt" "$(cat "$work/screen")"
check "double click: nothing written" "地区001.sim 地区002.sim 済.sim " "$(listing)"
for name in 地区001.sim 地区002.sim; do
    [ "$name" = 地区001.sim ] && original="$fixtures/survey.sim" || original="$here/fixtures/duplicates.sim"
    check "double click: $name as it was" "" "$(cmp "$original" "$desk/$name" 2>&1)"
done

# The same decision forced through LOTMEND_OWN_CONSOLE, with Enter on standard input: the
# whole of what it writes, and its status, one case a row.
#   NAME|STATUS|ARGUMENTS|STDOUT|STDERR|FILES
# ARGUMENTS are split at spaces; STDOUT is exact, with \n for a line break and $prompt last;
# STDERR is a pattern; FILES are NAME=FIXTURE checks in the desktop folder.
cleaned="$fixtures/survey.cleaned.sim" dup_cleaned="$here/fixtures/duplicates.cleaned.sim"
while IFS='|' read -r name status args out err files; do
    setup_desk
    read -ra argv <<< "$args"
    (cd "$desk" && printf '\n' | LOTMEND_OWN_CONSOLE=1 "$runner" "$clean" "${argv[@]}" \
        > "$work/out" 2> "$work/err"); status_actual=$?
    out_actual=$(tr -d '\r' < "$work/out") err_actual=$(tr -d '\r' < "$work/err")
    check "$name: status" "$status" "$status_actual"
    check "$name: standard output" "$(printf '%b' "$out")" "$out_actual"
    [[ $err_actual == $err ]] || check "$name: standard error" "$err" "$err_actual"
    for file in $files; do
        check "$name: ${file%%=*}" "" "$(cd "$desk" && cmp "${file#*=}" "${file%%=*}" 2>&1)"
    done
done <<EOF_CASES
two files: each in place|0|-q 地区001.sim 地区002.sim|\n$done_all\n\n$prompt||地区001.sim=$cleaned 地区002.sim=$dup_cleaned
a failure among them: the others done, the summary says so|1|-q 地区001.sim missing.sim 地区002.sim|\n3 個のファイルを処理しましたが、整理できなかったファイルがあります。\n上のエラーを確かめてください。\n\n$prompt|lotmend-clean: missing.sim: ファイル *missing.sim*|地区001.sim=$cleaned 地区002.sim=$dup_cleaned
a clean file left alone|0|済.sim|済.sim: 画地:1,848-1,1,\n済.sim: 画地:2,表ソ-2,1,\n済.sim: 画地:3,,1,\n済.sim: 変更なし\n\n1 個のファイルを処理しました。どのファイルも整理済みです。\n\n$prompt||済.sim=$cleaned
no file|0||${usage//$'\n'/\\n}\n\n$prompt||
wrong arguments: the error, then the prompt|2|-o|\n$prompt|lotmend-clean: オプション '-o' にはフォルダーの指定が必要です*|地区001.sim=$fixtures/survey.sim
EOF_CASES

# Its own texts fit a console's 80 columns (a Japanese character takes two), so that no line
# wraps: the help for the double click, and the summary of a failed run.
for args in "" "missing.sim"; do
    width=$(cd "$desk" && printf '\n' | LOTMEND_OWN_CONSOLE=1 "$runner" "$clean" $args 2>/dev/null |
        tr -d '\r' | LC_ALL=C.UTF-8 wc -L)
    check "texts fit 79 columns (${args:-no file})" 1 "$((width <= 79))"
done

# --help still shows the help, and then waits.
out=$(cd "$desk" && printf '\n' | LOTMEND_OWN_CONSOLE=1 "$runner" "$clean" --help | tr -d '\r')
check "help: shown, then the prompt" "使用法: lotmend-clean [オプション] 入力 出力|$prompt" "$(head -1 <<< "$out")|$(tail -1 <<< "$out")"

finish
