#!/usr/bin/env bash
# Usage: cli_end_to_end.sh LOTMEND_CLEAN FIXTURES VERSION [RUNNER]
# RUNNER runs a program built for another system (Wine for lotmend-clean.exe).
set -u
clean=$1 fixtures=$2 version=$3 runner=${4-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/checks.sh"

# The user's language for the runs: ja_JP.UTF-8 (Japanese) or C (English). Natively it is
# LANG's, with the locales in LOTMEND_LOCPATH where it is set (the build makes a Japanese
# one); under Wine, the display language (see wine-run.sh), Japanese unless told.
messages=ja_JP.UTF-8
in_language() {
    if [ -n "$runner" ]; then
        LOTMEND_DISPLAY_LOCALE=$messages "$runner" "$@"
    else
        env -u LC_ALL -u LC_MESSAGES LANG="$messages" ${LOTMEND_LOCPATH:+LOCPATH="$LOTMEND_LOCPATH"} "$@"
    fi
}

# Runs lotmend-clean. A Windows console ends its lines in CR LF; the checks compare lines.
run() {
    if [ -n "$runner" ]; then
        in_language "$clean" "$@" > >(tr -d '\r') 2> >(tr -d '\r' >&2)
    else
        in_language "$clean" "$@"
    fi
}

# Runs lotmend-clean with its standard output as it is: for cleaned bytes written there.
run_raw() {
    if [ -n "$runner" ]; then
        in_language "$clean" "$@" 2> >(tr -d '\r' >&2)
    else
        in_language "$clean" "$@"
    fi
}

# A real file, cleaned byte for byte as expected, with its log and closing message.
out=$(run "$fixtures/survey.sim" "$work/out.sim"); status=$?
check "clean status" 0 "$status"
check "clean output" "" "$(cmp "$fixtures/survey.cleaned.sim" "$work/out.sim" 2>&1)"
check "clean log" $'画地:1,848-1,1,\n画地:2,表ソ-2,1,\n画地:3,,1,\n重複の削除が終了しました。' "$out"

# A file cleaned onto itself.
cp "$fixtures/survey-lf.sim" "$work/self.sim"
run "$work/self.sim" "$work/self.sim" >/dev/null
check "clean onto itself" "" "$(cmp "$fixtures/survey.cleaned.sim" "$work/self.sim" 2>&1)"

# With -i a file that cleaning does not change is left alone: its inode and modification time
# stay, and nothing is left beside it; a file that changes is replaced.
mkdir "$work/keep" && cp "$fixtures/survey.cleaned.sim" "$work/keep/clean.sim"
cp "$here/fixtures/duplicates.sim" "$work/keep/dup.sim"
touch -d '2001-02-03 04:05:06' "$work/keep/clean.sim" "$work/keep/dup.sim"
inode_and_time() { stat -c '%i %Y' "$1"; }
clean_before=$(inode_and_time "$work/keep/clean.sim") dup_before=$(inode_and_time "$work/keep/dup.sim")
out=$(run -q -i "$work/keep/clean.sim" "$work/keep/dup.sim" 2>&1); status=$?
check "left alone: status, and quiet" "0:" "$status:$out"
check "left alone: inode and time kept" "$clean_before" "$(inode_and_time "$work/keep/clean.sim")"
check "left alone: bytes kept" "" "$(cmp "$fixtures/survey.cleaned.sim" "$work/keep/clean.sim" 2>&1)"
[ "$dup_before" != "$(inode_and_time "$work/keep/dup.sim")" ]; check "a file that changes is replaced" 0 $?
check "left alone: nothing else in the folder" "clean.sim dup.sim" "$(ls -A "$work/keep" | tr '\n' ' ' | sed 's/ $//')"

# A batch's outputs wait open for their sync together; however few files the process may
# open, they never make another file fail to open.
if [ -z "$runner" ]; then
    mkdir "$work/many"
    for i in $(seq 100); do cp "$here/fixtures/duplicates.sim" "$work/many/$i.sim"; done
    out=$(ulimit -n 24 && "$clean" -q -i "$work/many"/*.sim 2>&1); status=$?
    check "few open files allowed: status, and quiet" "0:" "$status:$out"
    check "few open files allowed: nothing else in the folder" 100 "$(ls -A "$work/many" | wc -l)"
    uncleaned=0
    for f in "$work/many"/*.sim; do
        cmp -s "$f" "$here/fixtures/duplicates.cleaned.sim" || uncleaned=$((uncleaned + 1))
    done
    check "few open files allowed: every file cleaned" 0 "$uncleaned"
fi

# What a quiet batch prints comes in the files' order, each file's lines together, and its
# failures set the status: a large file opens the batch, then one that is missing, one that
# ends in an open parcel and one that is no SIMA text.
# Natively only: under Wine the two streams reach the test through pipes of their own (see
# run), which lose the order between their lines.
if [ -z "$runner" ]; then
    mkdir "$work/quiet-batch" && cd "$work/quiet-batch" || exit 1
    awk 'BEGIN { for (i = 1; i <= 200000; i++)
        printf "D00,%d,101-%d,1,\r\nB01,1,P1,\r\nB01,2,P2,\r\nB01,1,P1,\r\nD99,\r\n", i, i
        printf "D00,0,x,1,\r\nB01,1,P1,\r\n" }' > 1-large.sim
    printf 'D00,1,x,1,\r\nB01,1,P1,\r\nB01,1,P1,\r\n' > 3-open.sim
    printf '\xff\xfeG\x000\x00' > 4-utf16.sim
    err=$(run -q -i 1-large.sim 2-missing.sim 3-open.sim 4-utf16.sim 2>&1); status=$?
    check "quiet batch: status" 1 "$status"
    expected=$(printf '%s\n' "1-large.sim: 警告: *" \
        "lotmend-clean: 2-missing.sim: ファイル \"*2-missing.sim\". * は開けません." \
        "3-open.sim: 警告: *" "lotmend-clean: 4-utf16.sim: ファイル \"*4-utf16.sim\" は UTF-16 *")
    [[ $err == $expected ]] || check "quiet batch: messages in order" "$expected" "$err"
    check "quiet batch: the large file cleaned" 800002 "$(wc -l < 1-large.sim)"
    # A caller that ignores SIGCHLD, as some daemons do, still gets the status.
    printf 'B01,1,P1,\r\n' | tee 1-clean.sim > 2-clean.sim
    (trap '' CHLD; run -q -i 1-clean.sim 2-clean.sim)
    check "quiet batch, SIGCHLD ignored: status" 0 $?
    cd "$work" || exit 1
fi

# A symbolic link stays a link; the file it points to gets the output (under Wine too, for
# a link of the Linux file system).
mkdir "$work/real" && printf 'previous' > "$work/real/target.sim" && ln -s real/target.sim "$work/link.sim"
run --force "$fixtures/survey.sim" "$work/link.sim" >/dev/null
check "link stays a link" "real/target.sim" "$(readlink "$work/link.sim")"
check "link target replaced" "" "$(cmp "$fixtures/survey.cleaned.sim" "$work/real/target.sim" 2>&1)"
check "link target folder" "target.sim" "$(ls -A "$work/real")"

# Japanese folder and file names, and a file cleaned onto itself there.
mkdir "$work/測量データ" && cp "$fixtures/survey-cr.sim" "$work/測量データ/画地①.sim"
out=$(run "$work/測量データ/画地①.sim" "$work/測量データ/結果.sim"); status=$?
check "japanese names status" 0 "$status"
check "japanese names output" "" "$(cmp "$fixtures/survey.cleaned.sim" "$work/測量データ/結果.sim" 2>&1)"
run "$work/測量データ/画地①.sim" "$work/測量データ/画地①.sim" >/dev/null
check "japanese names onto itself" "" "$(cmp "$fixtures/survey.cleaned.sim" "$work/測量データ/画地①.sim" 2>&1)"
check "japanese names no temporary" "画地①.sim 結果.sim" "$(ls "$work/測量データ" | tr '\n' ' ' | sed 's/ $//')"

# Errors: the message on standard error with its closing period, after the name of the file
# at fault, status 1; the system's reason in the user's language, all Japanese for a Japanese
# user, English for another.
# What of a text is ASCII: nothing, for a text all Japanese.
ascii() { LC_ALL=C tr -d '\200-\377' <<< "$1" | tr -d '\n'; }
# The reason in a message: what the system says between the file's name and "は開けません".
system_reason() { local text=${1#*missing.sim\". }; echo "${text% は開けません.}"; }
for messages in ja_JP.UTF-8 C; do
    err=$(run "$work/missing.sim" "$work/x.sim" 2>&1 >/dev/null); status=$?
    check "missing input status ($messages)" 1 "$status"
    # The path as the system spells it.
    [[ $err == "lotmend-clean: $work/missing.sim: ファイル \""*"missing.sim\". "?*" は開けません." ]]
    check "missing input message ($messages): $err" 0 $?
    reason=$(system_reason "$err")
    if [ "$messages" = C ]; then
        [[ $reason == *[A-Za-z]* ]]; check "missing input reason in English: $reason" 0 $?
    else
        check "missing input reason in Japanese: $reason" "" "$(ascii "$reason")"
    fi
done
messages=ja_JP.UTF-8
err=$(run "$fixtures/survey.sim" "$work/no/such/out.sim" 2>&1 >/dev/null); status=$?
check "bad output status" 1 "$status"
check "bad output message" "lotmend-clean: $work/no/such/out.sim: ファイル名の指定が間違っています." "$err"

# What goes to standard output and cannot be written there is a failure, however large: a
# run's log, the help, the version.
if [ -z "$runner" ] && [ -w /dev/full ]; then
    for i in $(seq 5000); do printf 'D00,%d,101-%d,1,\r\nB01,1,P1,\r\nD99,\r\n' "$i" "$i"; done > "$work/many.sim"
    while IFS='|' read -r name arguments; do
        [ -n "$name" ] || continue
        # shellcheck disable=SC2086  # the arguments are split at spaces
        err=$(run $arguments 2>&1 >/dev/full); status=$?
        check "full standard output, $name: status" 1 "$status"
        [[ $err == "lotmend-clean: 標準出力に書き込めません: "?* ]]
        check "full standard output, $name: message: $err" 0 $?
        check "full standard output, $name: the reason in Japanese" "" "$(ascii "${err#*: *: }")"
    done <<EOF
a run's log|$work/many.sim $work/many.out.sim
the help|--help
the version|--version
EOF
fi

# Files a user may not touch, as that user (root may touch them all): the error, and every
# file and folder left exactly as it was, no temporary file among them.
snapshot() { (cd "$1" && find . | sort && find . -type f -exec md5sum {} + | sort); }
as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
if [ -z "$runner" ] && command -v setpriv >/dev/null && [ "$(id -u)" = 0 ]; then
    mkdir "$work/shared" && chmod 777 "$work/shared" && chmod 755 "$work"
    cp "$fixtures/survey.sim" "$work/shared/in.sim" && chmod 644 "$work/shared/in.sim"
    printf 'previous' > "$work/shared/ro.sim" && chmod 444 "$work/shared/ro.sim"
    printf 'secret' > "$work/shared/secret.sim" && chmod 600 "$work/shared/secret.sim"
    mkdir "$work/locked" && chmod 755 "$work/locked"
    printf 'previous' > "$work/locked/out.sim" && chmod 666 "$work/locked/out.sim"
    before=$(snapshot "$work")
    while IFS='|' read -r name input output message; do
        err=$(as_nobody "$clean" "$input" "$output" 2>&1 >/dev/null); status=$?
        check "$name status" 1 "$status"
        check "$name message" "lotmend-clean: $message" "$err"
        check "$name leaves everything as it was" "$before" "$(snapshot "$work")"
    done <<EOF_CASES
read-only output|$work/shared/in.sim|$work/shared/ro.sim|$work/shared/ro.sim: ファイルへのアクセスが拒否されました.
output folder not writable|$work/shared/in.sim|$work/locked/out.sim|$work/locked/out.sim: ファイルへのアクセスが拒否されました.
input unreadable|$work/shared/secret.sim|$work/shared/out.sim|$work/shared/secret.sim: ファイル "$work/shared/secret.sim". Permission denied は開けません.
EOF_CASES

    # Another user's file in a shared folder, cleaned in place, becomes the cleaner's. It
    # keeps its group where the cleaner may give it that group; otherwise the group and
    # others lose their access. Set-ID bits never pass to the new owner.
    for name in theirs ours; do
        cp "$fixtures/survey.sim" "$work/shared/$name.sim" && chmod 666 "$work/shared/$name.sim"
    done
    chown 12345:12345 "$work/shared/theirs.sim" && chown 12345:nogroup "$work/shared/ours.sim"
    chmod 2666 "$work/shared/ours.sim"
    as_nobody "$clean" -q -i "$work/shared/theirs.sim" "$work/shared/ours.sim" >/dev/null
    check "another's file: its group out of reach" "nobody nogroup 600" \
        "$(stat -c '%U %G %a' "$work/shared/theirs.sim")"
    check "another's file: its group kept" "nobody nogroup 666" \
        "$(stat -c '%U %G %a' "$work/shared/ours.sim")"
    check "another's file: cleaned" "" "$(cmp "$fixtures/survey.cleaned.sim" "$work/shared/theirs.sim" 2>&1)"
else
    echo "SKIP checks as another user: needs root and setpriv"
fi

# The options, one case a row, each run in a fresh folder of fixtures (names from the
# fixture folders; clean.sim is a clean file, dup.sim has known duplicates; clean-*.sim
# differ from clean.sim in their line breaks only, or in the NUL padding that ends it;
# utf16.sim and zero.sim are no text and are refused, *.orig keep their bytes;
# open.sim ends inside a parcel; one.sim has one repeated line; -dash.sim is named like an
# option; link is a link to sub).
#   NAME|LANGUAGE|STATUS|ARGUMENTS|STDIN|STDOUT|STDERR|FILES
# LANGUAGE is the user's: ja (Japanese), C (English), or * for a case whose texts are the
# same in both, which runs in each. A NAME starting with "windows " runs only for Windows,
# "posix " only natively. ARGUMENTS are split at spaces. STDIN is a file of the folder, or
# empty. STDOUT is exact, with \n for a line break, or ">FILE" for bytes kept in FILE.
# STDERR is a pattern. FILES are checks after the run: NAME=FIXTURE (the file holds the
# fixture's bytes) or NAME! (no such file).
setup_case() {
    rm -rf "$work/case" && mkdir -p "$work/case/sub" "$work/case/out" "$work/case/blocked/survey-lf.sim"
    cd "$work/case" || exit 1
    cp "$fixtures"/survey*.sim "$here"/fixtures/*.sim .
    cp survey.cleaned.sim clean.sim && cp duplicates.sim dup.sim && cp survey.sim sub/
    cp survey.sim ./-dash.sim && ln -s sub link
    cp survey.sim nul.sim  # a name Windows reads as its null device
    tr -d '\r' < clean.sim > clean-lf.sim
    tr -d '\n' < clean.sim > clean-cr.sim
    head -c -2 clean.sim > clean-no-last-break.sim
    { cat clean.sim; printf '\0\0\0\0'; } > clean-nul.sim
    printf '\xff\xfeG\x000\x000\x00,\x00\r\x00\n\x00' > utf16.sim
    printf 'G00,01,\r\nD00,1,a,1,\r\nB01,1,P\0%s\r\nD99,\r\n' '1,' > zero.sim
    cp utf16.sim utf16.orig && cp zero.sim zero.orig
    printf 'D00,1,x,1,\r\nB01,1,P1,\r\nB01,1,P1,\r\n' > open.sim
    printf 'D00,1,x,1,\r\nB01,1,P1,\r\nB01,2,P2,\r\nB01,2,P2,\r\nD99,\r\n' > one.sim
    # Its closing point written twice goes with its repeat.
    printf 'D00,1,x,1,\r\nB01,1,P1,\r\nB01,2,P2,\r\nB01,1,P1,\r\nB01,1,P1,\r\nD99,\r\n' > twice.sim
    printf 'D00,1,x,1,\r\nB01,1,P1,\r\nB01,2,P2,\r\nD99,\r\n' > twice.expected
    # The first parcel has no D99: the next D00 ends it, and it is written as it stands.
    printf 'D00,1,101,1,\r\nB01,1,P1,\r\nB01,1,P1,\r\nB01,2,P2,\r\nD00,2,102,1,\r\nB01,2,P2,\r\nB01,3,P3,\r\nB01,3,P3,\r\nD99,\r\n' > inner.sim
    printf 'D00,1,101,1,\r\nB01,1,P1,\r\nB01,1,P1,\r\nB01,2,P2,\r\nD00,2,102,1,\r\nB01,2,P2,\r\nB01,3,P3,\r\nD99,\r\n' > inner.expected
}
try_en="Try 'lotmend-clean --help' for more information."
try_ja="詳しくは 'lotmend-clean --help' を実行してください。"
done_msg='重複の削除が終了しました。'
warning() { echo "警告: 画地:$1 に終わり(D99)がないため、重複を削除せずに出力しました。"; }
cannot_open() { echo "lotmend-clean: $1: ファイル \"*$1\". * は開けません."; }
not_text_utf16='ファイル "*utf16.sim" は UTF-16 (Unicode) で保存されています。SIMAファイルは Shift-JIS のテキストなので、ANSI (Shift-JIS) で保存し直してから実行してください.'
not_text_nul() { echo "$1 の 3 行目に NUL 文字があり、その後にもデータが続いています。SIMAファイル (テキスト) ではないため処理しませんでした."; }
report_dup='dup.sim:14: 画地:1,101-1,1,: removed B01,1,P1, (closing point, repeats line 11)\n'\
'dup.sim:19: 画地:2,101-2,1,: removed B01,3,P3, (repeats the line before)\n'\
'dup.sim:20: 画地:2,101-2,1,: removed B01,3,P3, (repeats the line before)\n'\
'dup.sim:21: 画地:2,101-2,1,: removed B01,3,P3, (repeats the line before)\n'\
'dup.sim:26: 画地:3,表ソ-3,1,: removed B01,1,P1, (repeats the line before)\n'\
'dup.sim:29: 画地:3,表ソ-3,1,: removed B01,1,P1, (closing point, repeats line 25)\n'\
'dup.sim:43: 画地:5,103,1,: removed B01,2,P2, (closing point, repeats line 41)\n'\
'dup.sim:44: 画地:5,103,1,: removed B01,2,P2, (repeats the line before)'
report_dup_ja='dup.sim:14: 画地:1,101-1,1,: 削除 B01,1,P1, (終点、11 行目の始点と同じ)\n'\
'dup.sim:19: 画地:2,101-2,1,: 削除 B01,3,P3, (直前の行と同じ)\n'\
'dup.sim:20: 画地:2,101-2,1,: 削除 B01,3,P3, (直前の行と同じ)\n'\
'dup.sim:21: 画地:2,101-2,1,: 削除 B01,3,P3, (直前の行と同じ)\n'\
'dup.sim:26: 画地:3,表ソ-3,1,: 削除 B01,1,P1, (直前の行と同じ)\n'\
'dup.sim:29: 画地:3,表ソ-3,1,: 削除 B01,1,P1, (終点、25 行目の始点と同じ)\n'\
'dup.sim:43: 画地:5,103,1,: 削除 B01,2,P2, (終点、41 行目の始点と同じ)\n'\
'dup.sim:44: 画地:5,103,1,: 削除 B01,2,P2, (直前の行と同じ)'
dup_log='画地:1,101-1,1,\n画地:2,101-2,1,\n画地:3,表ソ-3,1,\n画地:4,102,1,\n画地:5,103,1,'
clean_log='画地:1,848-1,1,\n画地:2,表ソ-2,1,\n画地:3,,1,'
named() { sed "s/^/$1: /; s/\\\\n/\\\\n$1: /g" <<< "$2"; }  # every line of a log, named
while IFS='|' read -r name languages status args stdin out err files; do
    case $name in
        "windows "*) [ -n "$runner" ] || continue ;;
        "posix "*) [ -z "$runner" ] || continue ;;
    esac
    [ "$languages" = "*" ] && languages="ja_JP.UTF-8 C"
    [ "$languages" = "ja" ] && languages="ja_JP.UTF-8"
    for messages in $languages; do
        setup_case
        read -ra argv <<< "$args"
        case_name="$name ($messages)"
        if [[ $out == ">"* ]]; then
            err_actual=$(run_raw "${argv[@]}" < "${stdin:-/dev/null}" 2>&1 > "${out#>}"); status_actual=$?
            out_actual="" expected_out=""
        else
            out_actual=$(run "${argv[@]}" < "${stdin:-/dev/null}" 2> "$work/err"); status_actual=$?
            err_actual=$(cat "$work/err")
            expected_out=$out
        fi
        check "$case_name: status" "$status" "$status_actual"
        check "$case_name: standard output" "$(printf '%b' "$expected_out")" "$out_actual"
        expected_err=$(printf '%b' "$err")
        [[ $err_actual == $expected_err ]] || check "$case_name: standard error" "$expected_err" "$err_actual"
        for file in $files; do
            if [[ $file == *! ]]; then
                [ ! -e "${file%!}" ]; check "$case_name: no $file" 0 $?
            else
                check "$case_name: ${file%%=*}" "" "$(cmp "${file#*=}" "${file%%=*}" 2>&1)"
            fi
        done
    done
done <<EOF_CASES
quiet, two files: the closing message stays|*|0|-q survey.sim o.sim||$done_msg||o.sim=survey.cleaned.sim
two files, one clean file given as both: left alone, still the closing message|*|0|clean.sim clean.sim||$clean_log\n$done_msg||clean.sim=survey.cleaned.sim
quiet, one clean file given as both: still the closing message|*|0|-q clean.sim clean.sim||$done_msg||clean.sim=survey.cleaned.sim
report with line numbers|C|0|--report -q dup.sim o.sim||$report_dup\n$done_msg\ndup.sim: 5 parcels, 8 lines removed||o.sim=duplicates.cleaned.sim
report with line numbers|ja|0|--report -q dup.sim o.sim||$report_dup_ja\n$done_msg\ndup.sim: 画地 5 件、8 行を削除||o.sim=duplicates.cleaned.sim
report and log|C|0|--report clean.sim o.sim||$clean_log\n$done_msg\nclean.sim: 3 parcels, 0 lines removed||o.sim=survey.cleaned.sim
report of one parcel and one line|C|0|--report -q one.sim o.sim||one.sim:4: 画地:1,x,1,: removed B01,2,P2, (repeats the line before)\n$done_msg\none.sim: 1 parcel, 1 line removed||
in place, each line named|*|0|-i dup.sim||$(named dup.sim "$dup_log\n$done_msg")||dup.sim=duplicates.cleaned.sim
in place, quiet: nothing on success|*|0|--in-place -q survey.sim survey-lf.sim clean.sim||||survey.sim=survey.cleaned.sim survey-lf.sim=survey.cleaned.sim clean.sim=survey.cleaned.sim
in place, the same file twice: cleaned once|*|0|-i twice.sim dup.sim twice.sim||$(named twice.sim "画地:1,x,1,\n$done_msg")\n$(named dup.sim "$dup_log\n$done_msg")||twice.sim=twice.expected dup.sim=duplicates.cleaned.sim
in place, a clean file left alone|C|0|-i clean.sim dup.sim||$(named clean.sim "$clean_log")\nclean.sim: unchanged\n$(named dup.sim "$dup_log\n$done_msg")||clean.sim=survey.cleaned.sim dup.sim=duplicates.cleaned.sim
in place, a clean file left alone|ja|0|-i clean.sim||$(named clean.sim "$clean_log")\nclean.sim: 変更なし||clean.sim=survey.cleaned.sim
in place, files that differ in their breaks or a NUL only are rewritten|*|0|-q -i clean-lf.sim clean-cr.sim clean-no-last-break.sim clean-nul.sim||||clean-lf.sim=survey.cleaned.sim clean-cr.sim=survey.cleaned.sim clean-no-last-break.sim=survey.cleaned.sim clean-nul.sim=survey.cleaned.sim
in place, quiet keeps the warning of a parcel left uncleaned|*|0|-q -i open.sim clean.sim||open.sim: $(warning 1,x,1,)||
in place, a D00 inside an open parcel ends it|*|0|-i inner.sim||$(named inner.sim "画地:1,101,1,\n$(warning 1,101,1,)\n画地:2,102,1,\n$done_msg")||inner.sim=inner.expected
two files, the warning before the closing message|*|0|open.sim o.sim||画地:1,x,1,\n$(warning 1,x,1,)\n$done_msg||o.sim=open.sim
in place, quiet report|C|0|-q --report -i dup.sim clean.sim||$report_dup\ndup.sim: 5 parcels, 8 lines removed\nclean.sim: 3 parcels, 0 lines removed||dup.sim=duplicates.cleaned.sim
output folder, quiet|*|0|-q -o out survey.sim sub/../survey-cr.sim||||out/survey.sim=survey.cleaned.sim out/survey-cr.sim=survey.cleaned.sim survey.sim=survey.sim survey-cr.sim=survey-cr.sim
output folder, long option|*|0|-q --output-dir=out dup.sim||||out/dup.sim=duplicates.cleaned.sim
output folder, each line named|*|0|-o out dup.sim||$(named dup.sim "$dup_log\n$done_msg")||out/dup.sim=duplicates.cleaned.sim
output folder, same names refused|C|2|-o out survey.sim dup.sim sub/survey.sim|||lotmend-clean: survey.sim and sub/survey.sim would both be written to out?survey.sim|out/survey.sim! out/dup.sim!
output folder, same names refused|ja|2|-o out survey.sim dup.sim sub/survey.sim|||lotmend-clean: survey.sim と sub/survey.sim が、どちらも out?survey.sim に書かれることになります|out/survey.sim! out/dup.sim!
output folder missing|C|2|-o nowhere survey.sim|||lotmend-clean: nowhere: no such folder|nowhere!
output folder missing|ja|2|-o nowhere survey.sim|||lotmend-clean: nowhere: そのようなフォルダーはありません|nowhere!
output folder is the file's own|C|2|-o . dup.sim|||lotmend-clean: dup.sim: the copy would replace the file itself (. is its own folder); use -i to clean it in place|dup.sim=duplicates.sim
output folder is the file's own, spelled another way|ja|2|-o ./sub/.. dup.sim|||lotmend-clean: dup.sim: 写しが元のファイルを置き換えてしまいます (./sub/.. はこのファイル自身のフォルダーです)。その場で整えるには -i を使ってください|dup.sim=duplicates.sim
output folder is the file's own, through a link|*|2|-o link dup.sim sub/survey.sim|||lotmend-clean: sub/survey.sim: *-i*|sub/dup.sim! sub/survey.sim=survey.sim
batch, a missing file in the middle|*|1|-q -i survey.sim missing.sim survey-lf.sim|||$(cannot_open missing.sim)|survey.sim=survey.cleaned.sim survey-lf.sim=survey.cleaned.sim
batch, an output failing in the middle: the output named|*|1|-q -o blocked survey.sim survey-lf.sim dup.sim|||lotmend-clean: blocked?survey-lf.sim: ファイルへのアクセスが拒否されました.|blocked/survey.sim=survey.cleaned.sim blocked/dup.sim=duplicates.cleaned.sim
two files, the output at fault named|*|1|survey.sim nodir/out.sim|||lotmend-clean: nodir/out.sim: ファイル名の指定が間違っています.|
two files, the input at fault named|*|1|nodir/in.sim o.sim|||lotmend-clean: nodir/in.sim: ファイル "*in.sim". * は開けません.|o.sim!
two files, the same file twice|*|0|-q dup.sim dup.sim||$done_msg||dup.sim=duplicates.cleaned.sim
standard input and output|*|0|- -|survey-lf.sim|>o.sim|$clean_log\n$done_msg|o.sim=survey.cleaned.sim
standard input to a file|*|0|-q - o.sim|survey-cr.sim|$done_msg||o.sim=survey.cleaned.sim
standard output, report on standard error|C|0|-q --report dup.sim -||>o.sim|$report_dup\n$done_msg\ndup.sim: 5 parcels, 8 lines removed|o.sim=duplicates.cleaned.sim
check, all clean|*|0|--check clean.sim survey.cleaned.sim||||clean.sim=survey.cleaned.sim
check, not clean|C|1|--check survey.sim clean.sim survey-lf.sim||survey.sim: would change: 2 lines removed\nsurvey-lf.sim: would change: 2 lines removed, line breaks made CR LF||survey.sim=survey.sim survey-lf.sim=survey-lf.sim
check, not clean|ja|1|--check survey.sim clean.sim survey-lf.sim||survey.sim: 整えると変わります: 2 行を削除\nsurvey-lf.sim: 整えると変わります: 2 行を削除、改行を CR LF に統一||survey.sim=survey.sim survey-lf.sim=survey-lf.sim
check, line breaks only|C|1|--check clean-lf.sim clean-cr.sim clean-no-last-break.sim||clean-lf.sim: would change: line breaks made CR LF\nclean-cr.sim: would change: line breaks made CR LF\nclean-no-last-break.sim: would change: line breaks made CR LF||
check, cut at a NUL|C|1|--check clean-nul.sim||clean-nul.sim: would change: text cut at a NUL byte||
check, cut at a NUL|ja|1|--check clean-nul.sim||clean-nul.sim: 整えると変わります: NUL バイト以降を切り捨て||
check, no text is an error|*|1|--check utf16.sim clean.sim zero.sim|||lotmend-clean: utf16.sim: $not_text_utf16\nlotmend-clean: zero.sim: $(not_text_nul 'ファイル "*zero.sim"')|utf16.sim=utf16.orig zero.sim=zero.orig
in place, no text in the middle of a batch|*|1|-q -i survey.sim utf16.sim zero.sim survey-lf.sim|||lotmend-clean: utf16.sim: $not_text_utf16\nlotmend-clean: zero.sim: $(not_text_nul 'ファイル "*zero.sim"')|survey.sim=survey.cleaned.sim utf16.sim=utf16.orig zero.sim=zero.orig survey-lf.sim=survey.cleaned.sim
no text, the output kept|*|1|-q --force zero.sim clean.sim|||lotmend-clean: zero.sim: $(not_text_nul 'ファイル "*zero.sim"')|clean.sim=survey.cleaned.sim zero.sim=zero.orig
no text on standard input|*|1|-q - o.sim|zero.sim||lotmend-clean: -: $(not_text_nul '標準入力')|o.sim!
check with report|C|1|--check --report dup.sim||$report_dup\ndup.sim: 5 parcels, 8 lines removed\ndup.sim: would change: 8 lines removed||dup.sim=duplicates.sim
check, quiet: only the files that would change|C|1|-q --check clean.sim dup.sim||dup.sim: would change: 8 lines removed||
check, a parcel without D99 is warned of|*|0|--check open.sim clean.sim||open.sim: $(warning 1,x,1,)||open.sim=open.sim
check, quiet, a parcel without D99 is warned of|*|0|-q --check clean.sim open.sim||open.sim: $(warning 1,x,1,)||
check with report, a parcel without D99|C|1|--check --report inner.sim||inner.sim: $(warning 1,101,1,)\ninner.sim:8: 画地:2,102,1,: removed B01,3,P3, (repeats the line before)\ninner.sim: 2 parcels, 1 line removed\ninner.sim: would change: 1 line removed||inner.sim=inner.sim
report, a parcel without D99|C|0|--report -q -i open.sim||open.sim: $(warning 1,x,1,)\nopen.sim: 1 parcel, 0 lines removed||
check, standard input clean|*|0|--check -|clean.sim|||
check, standard input not clean|C|1|--check -|survey-lf.sim|-: would change: 2 lines removed, line breaks made CR LF||
check, a missing file|*|1|--check clean.sim missing.sim|||$(cannot_open missing.sim)|
options, bundled|*|0|-qi dup.sim||||dup.sim=duplicates.cleaned.sim
options, a folder joined to -o|*|0|-qoout dup.sim||||out/dup.sim=duplicates.cleaned.sim
options, a folder apart from --output-dir|*|0|--output-dir out -q dup.sim||||out/dup.sim=duplicates.cleaned.sim
options, after the files|*|0|dup.sim o.sim -q||$done_msg||o.sim=duplicates.cleaned.sim
options, a long one shortened|*|0|--in --qu dup.sim||||dup.sim=duplicates.cleaned.sim
options, -- before a file named like an option|*|0|-q -- -dash.sim o.sim||$done_msg||o.sim=survey.cleaned.sim ./-dash.sim=survey.sim
options, - after -- is standard input|*|0|-q -- - o.sim|dup.sim|$done_msg||o.sim=duplicates.cleaned.sim
options, none after --|*|1|-- -q o.sim|||$(cannot_open -q)|o.sim!
usage, one file|C|2|only-one|||lotmend-clean: missing operand after 'only-one'\n$try_en|
usage, one file|ja|2|only-one|||lotmend-clean: 'only-one' の後にファイルの指定がありません\n$try_ja|
usage, no file|C|2||||lotmend-clean: missing operand\n$try_en|
usage, three files|C|2|a.sim b.sim c.sim|||lotmend-clean: extra operand 'c.sim'\n$try_en|
usage, three files|ja|2|a.sim b.sim c.sim|||lotmend-clean: 余分な引数 'c.sim' があります\n$try_ja|
usage, unknown option|C|2|--bogus a b|||lotmend-clean: unknown option '--bogus'\n$try_en|
usage, unknown option|ja|2|--bogus a b|||lotmend-clean: '--bogus' というオプションはありません\n$try_ja|
usage, unknown option in a bundle|C|2|-qz a b|||lotmend-clean: unknown option '-z'\n$try_en|
usage, a value to an option that takes none|C|2|--quiet=yes a b|||lotmend-clean: option '--quiet' takes no value\n$try_en|
usage, no files|C|2|-i|||lotmend-clean: missing operand\n$try_en|
usage, no files|ja|2|-i|||lotmend-clean: ファイルの指定がありません\n$try_ja|
usage, standard input in place|C|2|-i -|||lotmend-clean: - (standard input) has no file to write back to: give INPUT OUTPUT\n$try_en|
usage, standard input twice|C|2|--check - -|||lotmend-clean: - (standard input) can be read only once\n$try_en|
usage, -i with -o|C|2|-i -o out survey.sim|||lotmend-clean: -i, -o and --check exclude each other\n$try_en|out/survey.sim!
usage, -i with -o|ja|2|-i -o out survey.sim|||lotmend-clean: -i、-o、--check は一緒に使えません\n$try_ja|out/survey.sim!
usage, check with -i|C|2|--check -i survey.sim|||*exclude each other*|
usage, -o twice|C|2|-o out -o sub dup.sim|||lotmend-clean: -o given twice\n$try_en|out/dup.sim!
usage, -o without a folder|C|2|-o|||lotmend-clean: option '-o' needs a folder\n$try_en|
usage, -o without a folder|ja|2|-o|||lotmend-clean: オプション '-o' にはフォルダーの指定が必要です\n$try_ja|
usage, --output-dir without a folder|C|2|--output-dir|||lotmend-clean: option '--output-dir' needs a folder\n$try_en|
windows wildcards|C|1|--check survey-*.sim sub/*||survey-cr.sim: would change: 2 lines removed, line breaks made CR LF\nsurvey-lf.sim: would change: 2 lines removed, line breaks made CR LF\nsub/survey.sim: would change: 2 lines removed||
windows same names regardless of case|C|2|-o out survey.sim sub/SURVEY.SIM|||*would both be written*|out/survey.sim!
windows the file's own folder regardless of case|*|2|-o SUB sub/survey.sim|||lotmend-clean: sub/survey.sim: *-i*|sub/survey.sim=survey.sim
windows a wildcard never names INPUT OUTPUT|C|2|survey-*.sim|||lotmend-clean: the pattern 'survey-*.sim' matched 2 files: a pattern never names INPUT OUTPUT; use -i to clean them in place, or -o DIR\n$try_en|survey-cr.sim=$fixtures/survey-cr.sim survey-lf.sim=$fixtures/survey-lf.sim
windows a wildcard never names INPUT OUTPUT|ja|2|survey-*.sim|||lotmend-clean: パターン 'survey-*.sim' に 2 個のファイルが一致しました。パターンで入力と出力を指定することはできません。その場で整理するには -i を、整理したコピーをフォルダーに書くには -o フォルダー を使ってください\n$try_ja|survey-cr.sim=$fixtures/survey-cr.sim survey-lf.sim=$fixtures/survey-lf.sim
windows a wildcard never names OUTPUT|C|2|-q dup.sim sub/*|||lotmend-clean: the pattern 'sub/*' matched 1 file: *\n$try_en|sub/survey.sim=survey.sim dup.sim=duplicates.sim
windows a wildcard with -i cleans each file|*|0|-q -i survey-*.sim||||survey-cr.sim=survey.cleaned.sim survey-lf.sim=survey.cleaned.sim survey.sim=$fixtures/survey.sim
windows a Windows option is refused, never a path|C|2|survey.sim /q|||lotmend-clean: unknown option '/q'\n$try_en|/q!
windows a Windows option is refused, never a path|ja|2|/Q survey.sim o.sim|||lotmend-clean: '/Q' というオプションはありません\n$try_ja|/Q! o.sim!
windows a device name as input|*|1|--force nul.sim dup.sim|||lotmend-clean: nul.sim: ファイル "*nul.sim". * は開けません.|nul.sim=survey.sim dup.sim=duplicates.sim
windows a device name made elsewhere, in place|*|1|-q -i nul.sim dup.sim|||lotmend-clean: nul.sim: ファイル "*nul.sim". * は開けません.|nul.sim=survey.sim dup.sim=duplicates.cleaned.sim
windows a device name as output|*|1|survey.sim nul.sim|||lotmend-clean: nul.sim: ファイル名の指定が間違っています.|nul.sim=$fixtures/survey.sim
windows the null device's name as output|*|1|survey.sim NUL|||lotmend-clean: NUL: ファイル名の指定が間違っています.|NUL!
windows a device name without extension as output|*|1|survey.sim aux|||lotmend-clean: aux: ファイル名の指定が間違っています.|aux!
windows a trailing dot as output|*|1|survey.sim o.sim.|||lotmend-clean: o.sim.: ファイル名の指定が間違っています.|o.sim! o.sim.!
posix names differ in case|*|1|-q -o out survey.sim sub/SURVEY.SIM|||$(cannot_open sub/SURVEY.SIM)|out/survey.sim=survey.cleaned.sim
EOF_CASES

# Names ending in a space, made elsewhere, which the table's arguments cannot spell: Windows
# would take "x.sim " for "x.sim".
if [ -n "$runner" ]; then
    setup_case
    cp survey.sim "x.sim "
    err=$(run -q -i "x.sim " 2>&1); status=$?
    check "windows a trailing space, in place: status" 1 "$status"
    [[ $err == "lotmend-clean: x.sim : ファイル \""*"x.sim \". "*" は開けません." ]]
    check "windows a trailing space, in place: message ($err)" 0 $?
    check "windows a trailing space, in place: bytes kept" "" "$(cmp survey.sim "x.sim " 2>&1)"
    err=$(run survey.sim "o.sim " 2>&1 >/dev/null); status=$?
    check "windows a trailing space as output" "1 lotmend-clean: o.sim : ファイル名の指定が間違っています." "$status $err"
    check "windows nothing written for a trailing space" "no no" "$([ -e o.sim ] && echo yes || echo no) $([ -e "o.sim " ] && echo yes || echo no)"
fi
cd "$work" || exit 1

# Arguments, and --help in each language: the same options in both, "--" among them, in 79
# columns (a Japanese character takes two); the manual pages tell of every one.
messages=C
check "version" "lotmend-clean $version" "$(run --version)"
help_en=$(run --help); status_en=$?
messages=ja_JP.UTF-8
help_ja=$(run --help); status_ja=$?
check "help status" "0 0" "$status_en $status_ja"
check "help in English" "Usage: lotmend-clean [OPTIONS] INPUT OUTPUT" "$(head -1 <<< "$help_en")"
check "help in Japanese" "使用法: lotmend-clean [オプション] 入力 出力" "$(head -1 <<< "$help_ja")"
options=$(grep -o -- '--[a-z-]*[a-z]' <<< "$help_en" | sort -u)
check "Japanese help tells of every option" "$options" "$(grep -o -- '--[a-z-]*[a-z]' <<< "$help_ja" | sort -u)"
if [ -n "$runner" ]; then  # Windows programs' own spelling of the question
    check "windows /? shows the help" "$help_ja" "$(run /?)"
    check "windows /? status" 0 "$(run /? >/dev/null; echo $?)"
fi
for help in "$help_en" "$help_ja"; do
    grep -q '^  --  ' <<< "$help"; check "help tells of -- ($(head -c 5 <<< "$help"))" 0 $?
    check "help fits 79 columns ($(head -c 5 <<< "$help"))" 1 "$(($(LC_ALL=C.UTF-8 wc -L <<< "$help") <= 79))"
done

# On a terminal: Japanese shown right on a Windows console, and a progress line that is
# erased at the end. The progress shows once the run has taken 100 ms, which standard input
# given late makes sure of: it shows with the first file done.
if command -v script >/dev/null; then
    cp "$fixtures/survey.sim" "$work/t.sim"
    if [ -n "$runner" ]; then
        screen=$(script -qec "'$runner' '$clean' '$work/t.sim' '$work/t.out.sim'" /dev/null)
        [[ $screen == *"画地:2,表ソ-2,1,"*"$done_msg"* ]]; check "console shows Japanese" 0 $?
        # The display language of the Wine prefix is Japanese, as on a Japanese desktop.
        screen=$(script -qec "'$runner' '$clean' --help; '$runner' '$clean' --bogus" /dev/null)
        [[ $screen == *"使用法: lotmend-clean [オプション] 入力 出力"*"  -q, --quiet          画地ごとの行を出しません。"* ]]
        check "console shows the Japanese help" 0 $?
        [[ $screen == *"lotmend-clean: '--bogus' というオプションはありません"*"詳しくは 'lotmend-clean --help' を実行してください。"* ]]
        check "console shows a Japanese usage error" 0 $?
    else
        # The progress line in each language; erasing it covers the columns of the last one.
        for messages in C ja_JP.UTF-8; do
            screen=$(script -qec "(sleep 0.3; cat '$work/t.sim') | env -u LC_ALL -u LC_MESSAGES LANG=$messages '$clean' --check '$work/t.sim' - '$work/t.sim' 2>&1 >/dev/null" /dev/null)
            progress="lotmend-clean: 1/3 files, "
            [ "$messages" = C ] || progress="lotmend-clean: 1/3 ファイル、"
            [[ $screen == *$'\r'"$progress"*"%"* ]]; check "progress shown on a terminal ($messages)" 0 $?
            erase=${screen##*[!$'\r ']}         # the spaces between the last two CRs
            last=${screen%"$erase"}; last=${last##*$'\r'}; last=${last%"${last##*[! ]}"}
            check "progress erased at the end ($messages)" "$(LC_ALL=C.UTF-8 wc -L <<< "$last")" "$((${#erase} - 2))"
        done
        err=$( (sleep 0.3; cat "$work/t.sim") | "$clean" --check "$work/t.sim" - "$work/t.sim" 2>&1 >/dev/null)
        check "no progress when standard error is no terminal" "" "$err"
    fi
else
    echo "SKIP checks on a terminal: needs script"
fi

# --html in the two-file form: the same cleaned copy, and a page of the file in the user's
# language (the page's own checks, in a browser, are in tests/report).
run --html="$work/page.html" "$fixtures/survey.sim" "$work/paged.sim" >/dev/null
check "--html status" 0 $?
check "--html cleaned copy" "" "$(cmp "$fixtures/survey.cleaned.sim" "$work/paged.sim" 2>&1)"
check "--html page's outlines" 3 "$(grep -o '<polygon class="parcel' "$work/page.html" | wc -l)"
check "--html page's language" 1 "$(grep -c '<html lang="ja">' "$work/page.html")"
check "--html page's removed lines" 2 "$(grep -o '行目: <code>' "$work/page.html" | wc -l)"

finish
