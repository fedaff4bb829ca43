#!/usr/bin/env bash
# Usage: cli_end_to_end.sh LOTMEND_CLEAN FIXTURES VERSION [RUNNER]
# RUNNER runs a program built for another system (Wine for lotmend-clean.exe).
set -u
clean=$1 fixtures=$2 version=$3 runner=${4-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/checks.sh"

# Runs lotmend-clean. A Windows console ends its lines in CR LF; the checks compare lines.
run() {
    if [ -n "$runner" ]; then
        "$runner" "$clean" "$@" > >(tr -d '\r') 2> >(tr -d '\r' >&2)
    else
        "$clean" "$@"
    fi
}

# Runs lotmend-clean with its standard output as it is: for cleaned bytes written there.
run_raw() {
    if [ -n "$runner" ]; then
        "$runner" "$clean" "$@" 2> >(tr -d '\r' >&2)
    else
        "$clean" "$@"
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

# A symbolic link stays a link; the file it points to gets the output (under Wine too, for
# a link of the Linux file system).
mkdir "$work/real" && printf 'previous' > "$work/real/target.sim" && ln -s real/target.sim "$work/link.sim"
run "$fixtures/survey.sim" "$work/link.sim" >/dev/null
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
# at fault, status 1.
err=$(run "$work/missing.sim" "$work/x.sim" 2>&1 >/dev/null); status=$?
check "missing input status" 1 "$status"
if [ -z "$runner" ]; then
    check "missing input message" "lotmend-clean: $work/missing.sim: ファイル \"$work/missing.sim\". No such file or directory は開けません." "$err"
else  # the path as that system spells it, and its own text for the failure
    [[ $err == "lotmend-clean: $work/missing.sim: ファイル \""*"missing.sim\". "?*" は開けません." ]]
    check "missing input message" 0 $?
fi
err=$(run "$fixtures/survey.sim" "$work/no/such/out.sim" 2>&1 >/dev/null); status=$?
check "bad output status" 1 "$status"
check "bad output message" "lotmend-clean: $work/no/such/out.sim: ファイル名の指定が間違っています." "$err"

# A log that cannot be written is a failure, however large the log.
if [ -z "$runner" ] && [ -w /dev/full ]; then
    for i in $(seq 5000); do printf 'D00,%d,101-%d,1,\r\nB01,1,P1,\r\nD99,\r\n' "$i" "$i"; done > "$work/many.sim"
    err=$(run "$work/many.sim" "$work/many.out.sim" 2>&1 >/dev/full); status=$?
    check "full standard output status" 1 "$status"
    check "full standard output message" \
        "lotmend-clean: cannot write to standard output: No space left on device" "$err"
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
else
    echo "SKIP checks as another user: needs root and setpriv"
fi

# The options, one case a row, each run in a fresh folder of fixtures (names from the
# fixture folders; clean.sim is a clean file, dup.sim has known duplicates; clean-*.sim
# differ from clean.sim in their line breaks only, or in a NUL and what follows it;
# open.sim ends inside a parcel; -dash.sim is named like an option; link is a link to sub).
#   NAME|STATUS|ARGUMENTS|STDIN|STDOUT|STDERR|FILES
# A NAME starting with "windows " runs only for Windows, "posix " only natively. ARGUMENTS
# are split at spaces. STDIN is a file of the folder, or empty. STDOUT is exact, with \n for
# a line break, or ">FILE" for bytes kept in FILE. STDERR is a pattern. FILES are checks
# after the run: NAME=FIXTURE (the file holds the fixture's bytes) or NAME! (no such file).
setup_case() {
    rm -rf "$work/case" && mkdir -p "$work/case/sub" "$work/case/out" "$work/case/blocked/survey-lf.sim"
    cd "$work/case" || exit 1
    cp "$fixtures"/survey*.sim "$here"/fixtures/*.sim .
    cp survey.cleaned.sim clean.sim && cp duplicates.sim dup.sim && cp survey.sim sub/
    cp survey.sim ./-dash.sim && ln -s sub link
    tr -d '\r' < clean.sim > clean-lf.sim
    tr -d '\n' < clean.sim > clean-cr.sim
    head -c -2 clean.sim > clean-no-last-break.sim
    { cat clean.sim; printf '\0D00,9,x,1,\r\n'; } > clean-nul.sim
    printf 'D00,1,x,1,\r\nB01,1,P1,\r\nB01,1,P1,\r\n' > open.sim
}
try_en="Try 'lotmend-clean --help' for more information."
done_msg='重複の削除が終了しました。'
warning='警告: 最後の画地に終わり(D99)がないため、重複を削除せずに出力しました。'
cannot_open() { echo "lotmend-clean: $1: ファイル \"*$1\". * は開けません."; }
report_dup='dup.sim:14: 画地:1,101-1,1,: removed B01,1,P1, (closing point, repeats line 11)\n'\
'dup.sim:19: 画地:2,101-2,1,: removed B01,3,P3, (repeats the line before)\n'\
'dup.sim:20: 画地:2,101-2,1,: removed B01,3,P3, (repeats the line before)\n'\
'dup.sim:21: 画地:2,101-2,1,: removed B01,3,P3, (repeats the line before)\n'\
'dup.sim:26: 画地:3,表ソ-3,1,: removed B01,1,P1, (repeats the line before)\n'\
'dup.sim:29: 画地:3,表ソ-3,1,: removed B01,1,P1, (closing point, repeats line 25)\n'\
'dup.sim:44: 画地:5,103,1,: removed B01,2,P2, (closing point, repeats line 41)'
dup_log='画地:1,101-1,1,\n画地:2,101-2,1,\n画地:3,表ソ-3,1,\n画地:4,102,1,\n画地:5,103,1,'
clean_log='画地:1,848-1,1,\n画地:2,表ソ-2,1,\n画地:3,,1,'
named() { sed "s/^/$1: /; s/\\\\n/\\\\n$1: /g" <<< "$2"; }  # every line of a log, named
while IFS='|' read -r name status args stdin out err files; do
    case $name in
        "windows "*) [ -n "$runner" ] || continue ;;
        "posix "*) [ -z "$runner" ] || continue ;;
    esac
    setup_case
    read -ra argv <<< "$args"
    if [[ $out == ">"* ]]; then
        err_actual=$(run_raw "${argv[@]}" < "${stdin:-/dev/null}" 2>&1 > "${out#>}"); status_actual=$?
        out_actual="" out=""
    else
        out_actual=$(run "${argv[@]}" < "${stdin:-/dev/null}" 2> "$work/err"); status_actual=$?
        err_actual=$(cat "$work/err")
    fi
    check "$name: status" "$status" "$status_actual"
    check "$name: standard output" "$(printf '%b' "$out")" "$out_actual"
    err=$(printf '%b' "$err")
    [[ $err_actual == $err ]] || check "$name: standard error" "$err" "$err_actual"
    for file in $files; do
        if [[ $file == *! ]]; then
            [ ! -e "${file%!}" ]; check "$name: no $file" 0 $?
        else
            check "$name: ${file%%=*}" "" "$(cmp "${file#*=}" "${file%%=*}" 2>&1)"
        fi
    done
done <<EOF_CASES
quiet, two files: the closing message stays|0|-q survey.sim o.sim||$done_msg||o.sim=survey.cleaned.sim
report with line numbers|0|--report -q dup.sim o.sim||$report_dup\n$done_msg\ndup.sim: 5 parcels, 7 lines removed||o.sim=duplicates.cleaned.sim
report and log|0|--report clean.sim o.sim||画地:1,848-1,1,\n画地:2,表ソ-2,1,\n画地:3,,1,\n$done_msg\nclean.sim: 3 parcels, 0 lines removed||o.sim=survey.cleaned.sim
in place, each line named|0|-i dup.sim||$(sed 's/\\n/\\ndup.sim: /g' <<< "dup.sim: $dup_log")\ndup.sim: $done_msg||dup.sim=duplicates.cleaned.sim
in place, quiet: nothing on success|0|--in-place -q survey.sim survey-lf.sim clean.sim||||survey.sim=survey.cleaned.sim survey-lf.sim=survey.cleaned.sim clean.sim=survey.cleaned.sim
in place, a clean file left alone|0|-i clean.sim dup.sim||$(named clean.sim "$clean_log")\nclean.sim: unchanged\n$(named dup.sim "$dup_log\n$done_msg")||clean.sim=survey.cleaned.sim dup.sim=duplicates.cleaned.sim
in place, files that differ in their breaks or a NUL only are rewritten|0|-q -i clean-lf.sim clean-cr.sim clean-no-last-break.sim clean-nul.sim||||clean-lf.sim=survey.cleaned.sim clean-cr.sim=survey.cleaned.sim clean-no-last-break.sim=survey.cleaned.sim clean-nul.sim=survey.cleaned.sim
in place, quiet keeps the warning of a parcel left uncleaned|0|-q -i open.sim clean.sim||open.sim: $warning||
in place, quiet report|0|-q --report -i dup.sim clean.sim||$report_dup\ndup.sim: 5 parcels, 7 lines removed\nclean.sim: 3 parcels, 0 lines removed||dup.sim=duplicates.cleaned.sim
output folder, quiet|0|-q -o out survey.sim sub/../survey-cr.sim||||out/survey.sim=survey.cleaned.sim out/survey-cr.sim=survey.cleaned.sim survey.sim=survey.sim survey-cr.sim=survey-cr.sim
output folder, long option|0|-q --output-dir=out dup.sim||||out/dup.sim=duplicates.cleaned.sim
output folder, each line named|0|-o out dup.sim||$(sed 's/\\n/\\ndup.sim: /g' <<< "dup.sim: $dup_log\n$done_msg")||out/dup.sim=duplicates.cleaned.sim
output folder, same names refused|2|-o out survey.sim dup.sim sub/survey.sim|||lotmend-clean: survey.sim and sub/survey.sim would both be written to out?survey.sim|out/survey.sim! out/dup.sim!
output folder is the file's own|2|-o . dup.sim|||lotmend-clean: dup.sim: the copy would replace the file itself (. is its own folder); use -i to clean it in place|dup.sim=duplicates.sim
output folder is the file's own, spelled another way|2|-o ./sub/.. dup.sim|||lotmend-clean: dup.sim: the copy would replace the file itself (./sub/.. is its own folder); use -i to clean it in place|dup.sim=duplicates.sim
output folder is the file's own, through a link|2|-o link dup.sim sub/survey.sim|||lotmend-clean: sub/survey.sim: *-i*|sub/dup.sim! sub/survey.sim=survey.sim
output folder missing|2|-o nowhere survey.sim|||lotmend-clean: nowhere: no such folder|nowhere!
batch, a missing file in the middle|1|-q -i survey.sim missing.sim survey-lf.sim|||$(cannot_open missing.sim)|survey.sim=survey.cleaned.sim survey-lf.sim=survey.cleaned.sim
batch, an output failing in the middle: the output named|1|-q -o blocked survey.sim survey-lf.sim dup.sim|||lotmend-clean: blocked?survey-lf.sim: ファイルへのアクセスが拒否されました.|blocked/survey.sim=survey.cleaned.sim blocked/dup.sim=duplicates.cleaned.sim
two files, the output at fault named|1|survey.sim nodir/out.sim|||lotmend-clean: nodir/out.sim: ファイル名の指定が間違っています.|
two files, the input at fault named|1|nodir/in.sim o.sim|||lotmend-clean: nodir/in.sim: ファイル "*in.sim". * は開けません.|o.sim!
two files, the same file twice|0|-q dup.sim dup.sim||$done_msg||dup.sim=duplicates.cleaned.sim
standard input and output|0|- -|survey-lf.sim|>o.sim|画地:1,848-1,1,\n画地:2,表ソ-2,1,\n画地:3,,1,\n$done_msg|o.sim=survey.cleaned.sim
standard input to a file|0|-q - o.sim|survey-cr.sim|$done_msg||o.sim=survey.cleaned.sim
standard output, report on standard error|0|-q --report dup.sim -||>o.sim|$report_dup\n$done_msg\ndup.sim: 5 parcels, 7 lines removed|o.sim=duplicates.cleaned.sim
check, all clean|0|--check clean.sim survey.cleaned.sim||||clean.sim=survey.cleaned.sim
check, not clean|1|--check survey.sim clean.sim survey-lf.sim||survey.sim: would change: 2 lines removed\nsurvey-lf.sim: would change: 2 lines removed, line breaks made CR LF||survey.sim=survey.sim survey-lf.sim=survey-lf.sim
check, line breaks only|1|--check clean-lf.sim clean-cr.sim clean-no-last-break.sim||clean-lf.sim: would change: line breaks made CR LF\nclean-cr.sim: would change: line breaks made CR LF\nclean-no-last-break.sim: would change: line breaks made CR LF||
check, cut at a NUL|1|--check clean-nul.sim||clean-nul.sim: would change: text cut at a NUL byte||
check, quiet: only the files that would change|1|-q --check clean.sim dup.sim||dup.sim: would change: 7 lines removed||
check with report|1|--check --report dup.sim||$report_dup\ndup.sim: 5 parcels, 7 lines removed\ndup.sim: would change: 7 lines removed||dup.sim=duplicates.sim
check, standard input clean|0|--check -|clean.sim|||
check, standard input not clean|1|--check -|survey-lf.sim|-: would change: 2 lines removed, line breaks made CR LF||
check, a missing file|1|--check clean.sim missing.sim|||$(cannot_open missing.sim)|
options, bundled|0|-qi dup.sim||||dup.sim=duplicates.cleaned.sim
options, a folder joined to -o|0|-qoout dup.sim||||out/dup.sim=duplicates.cleaned.sim
options, a folder apart from --output-dir|0|--output-dir out -q dup.sim||||out/dup.sim=duplicates.cleaned.sim
options, after the files|0|dup.sim o.sim -q||$done_msg||o.sim=duplicates.cleaned.sim
options, a long one shortened|0|--in --qu dup.sim||||dup.sim=duplicates.cleaned.sim
options, -- before a file named like an option|0|-q -- -dash.sim o.sim||$done_msg||o.sim=survey.cleaned.sim ./-dash.sim=survey.sim
options, - after -- is standard input|0|-q -- - o.sim|dup.sim|$done_msg||o.sim=duplicates.cleaned.sim
options, none after --|1|-- -q o.sim|||$(cannot_open -q)|o.sim!
usage, one file|2|only-one|||lotmend-clean: missing operand after 'only-one'\n$try_en|
usage, no file|2||||lotmend-clean: missing operand\n$try_en|
usage, three files|2|a.sim b.sim c.sim|||lotmend-clean: extra operand 'c.sim'\n$try_en|
usage, unknown option|2|--bogus a b|||lotmend-clean: unknown option '--bogus'\n$try_en|
usage, unknown option in a bundle|2|-qz a b|||lotmend-clean: unknown option '-z'\n$try_en|
usage, a value to an option that takes none|2|--quiet=yes a b|||lotmend-clean: option '--quiet' takes no value\n$try_en|
usage, no files|2|-i|||lotmend-clean: missing operand\n$try_en|
usage, standard input in place|2|-i -|||lotmend-clean: - (standard input) has no file to write back to: give INPUT OUTPUT\n$try_en|
usage, standard input twice|2|--check - -|||lotmend-clean: - (standard input) can be read only once\n$try_en|
usage, -i with -o|2|-i -o out survey.sim|||lotmend-clean: -i, -o and --check exclude each other\n$try_en|out/survey.sim!
usage, check with -i|2|--check -i survey.sim|||*exclude each other*|
usage, -o twice|2|-o out -o sub dup.sim|||lotmend-clean: -o given twice\n$try_en|out/dup.sim!
usage, -o without a folder|2|-o|||lotmend-clean: option '-o' needs a folder\n$try_en|
usage, --output-dir without a folder|2|--output-dir|||lotmend-clean: option '--output-dir' needs a folder\n$try_en|
windows wildcards|1|--check survey-*.sim sub/*||survey-cr.sim: would change: 2 lines removed, line breaks made CR LF\nsurvey-lf.sim: would change: 2 lines removed, line breaks made CR LF\nsub/survey.sim: would change: 2 lines removed||
windows same names regardless of case|2|-o out survey.sim sub/SURVEY.SIM|||*would both be written*|out/survey.sim!
windows the file's own folder regardless of case|2|-o SUB sub/survey.sim|||lotmend-clean: sub/survey.sim: *-i*|sub/survey.sim=survey.sim
posix names differ in case|1|-q -o out survey.sim sub/SURVEY.SIM|||$(cannot_open sub/SURVEY.SIM)|out/survey.sim=survey.cleaned.sim
EOF_CASES
cd "$work" || exit 1

# Arguments, and --help: "--" among its options, in 79 columns; the manual page tells of
# every one.
check "version" "lotmend-clean $version" "$(run --version)"
help=$(run --help)
check "help" "usage: lotmend-clean [OPTIONS] INPUT OUTPUT" "$(head -1 <<< "$help")"
grep -q '^  --  ' <<< "$help"; check "help tells of --" 0 $?
check "help fits 79 columns" 1 "$(($(LC_ALL=C.UTF-8 wc -L <<< "$help") <= 79))"
for option in $(grep -o -- '--[a-z-]*[a-z]' <<< "$help" | sort -u) --; do
    grep -qF -- "$(sed 's/-/\\-/g' <<< "$option")" "$here/../../src/cli/lotmend-clean.1"
    check "manual page tells of $option" 0 $?
done

# On a terminal: Japanese shown right on a Windows console, and a progress line that is
# erased at the end. The progress shows once the run has taken 100 ms, which standard input
# given late makes sure of: it shows with the first file done.
if command -v script >/dev/null; then
    cp "$fixtures/survey.sim" "$work/t.sim"
    if [ -n "$runner" ]; then
        screen=$(script -qec "'$runner' '$clean' '$work/t.sim' '$work/t.out.sim'" /dev/null)
        [[ $screen == *"画地:2,表ソ-2,1,"*"$done_msg"* ]]; check "console shows Japanese" 0 $?
    else
        screen=$(script -qec "(sleep 0.3; cat '$work/t.sim') | '$clean' --check '$work/t.sim' - '$work/t.sim' 2>&1 >/dev/null" /dev/null)
        [[ $screen == *$'\r'"lotmend-clean: 1/3 files, "*"%"* ]]; check "progress shown on a terminal" 0 $?
        [[ $screen == *$'\r'*' '$'\r' ]]; check "progress erased at the end" 0 $?
        err=$( (sleep 0.3; cat "$work/t.sim") | "$clean" --check "$work/t.sim" - "$work/t.sim" 2>&1 >/dev/null)
        check "no progress when standard error is no terminal" "" "$err"
    fi
else
    echo "SKIP checks on a terminal: needs script"
fi

finish
