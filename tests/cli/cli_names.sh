#!/usr/bin/env bash
# Usage: cli_names.sh LOTMEND_CLEAN FIXTURES
# No file's name or bytes forge a line or drive a terminal: names with control characters are
# quoted in every line, a file's control characters reach a terminal as escapes and a log as
# they are. Names and paths near the system's limits are cleaned or refused in words.
set -u
clean=$(realpath "$1") fixtures=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/checks.sh"
cd "$work" || exit 1
dup="$fixtures/duplicates.sim" cleaned="$fixtures/duplicates.cleaned.sim"
run() { env -u LC_ALL -u LC_MESSAGES LANG=C "$clean" "$@"; }

# Every line a run prints about the file starts with its quoted name: there are as many
# lines as the run has records, and none is forged. Each name, then its quoted form.
names=(
    $'x\ndirty.sim: unchanged\nz.sim' "'x'\$'\\n''dirty.sim: unchanged'\$'\\n''z.sim'"
    $'t\033]0;owned\a.sim' "'t'\$'\\033'']0;owned'\$'\\a''.sim'"
    $'del\177.sim' "'del'\$'\\177''.sim'"
    $'nel\302\205.sim' "'nel'\$'\\302\\205''.sim'"
    $'ls\342\200\250ps\342\200\251.sim' "'ls'\$'\\342\\200\\250''ps'\$'\\342\\200\\251''.sim'"
)
for ((i = 0; i < ${#names[@]}; i += 2)); do
    name=${names[i]} quoted=${names[i + 1]}
    rm -rf names && mkdir names && cd names || exit 1
    for form in "--check --report" "-i" "-q -i --report"; do
        cp "$dup" "$name"
        read -ra opts <<< "$form"
        out=$(run "${opts[@]}" "$name" 2>&1)
        lines=$(wc -l <<< "$out")
        named=$(grep -cF "$quoted:" <<< "$out")
        check "$quoted, $form: every line names it quoted" "$lines" "$named"
        [ "$lines" -gt 1 ]; check "$quoted, $form: lines printed" 0 $?
    done
    check "$quoted: cleaned" "" "$(cmp "$cleaned" "$name" 2>&1)"
    out=$(run -i "missing-$name" 2>&1); status=$?
    check "$quoted, an error: one line" "1:1" "$status:$(wc -l <<< "$out")"
    [[ $out == "lotmend-clean: 'missing-${quoted:1}: "* ]]
    check "$quoted, an error: the name quoted ($out)" 0 $?
    cd "$work" || exit 1
done

# A usage error names a file as every line does, quoted, also when standard error is a file.
run $'one\n'"lotmend-clean: forged.sim" 2> usage.txt
check "usage error: one line, the name quoted" \
    "lotmend-clean: missing operand after 'one\\nlotmend-clean: forged.sim'" "$(head -1 usage.txt)"
check "usage error: two lines" 2 "$(wc -l < usage.txt)"

# A parcel whose name sets a terminal's title, wipes its screen and fills its clipboard:
# a terminal is shown the escapes; a log keeps the file's bytes as they are.
printf 'D00,1,\033]0;owned\007\033[2J\033]52;c;aGk=\007,1,\r\nB01,1,P1,\r\nB01,1,P1,\r\nD99,\r\n' \
    > controls.sim
run -q -i --report controls.sim > log.txt 2>&1
grep -q $'\033\\]0;owned\a\033\\[2J' log.txt; check "controls, a log: the bytes kept" 0 $?
printf 'D00,1,\033]0;owned\007\033[2J\033]52;c;aGk=\007,1,\r\nB01,1,P1,\r\nB01,1,P1,\r\nD99,\r\n' \
    > controls.sim
script -qec "env LANG=C '$clean' -i --report controls.sim" /dev/null > terminal.txt 2>&1
check "controls, a terminal: no escape character reaches it" 0 "$(grep -c $'\033' terminal.txt)"
check "controls, a terminal: the report shown with escapes" 1 \
    "$(grep -cF 'controls.sim:3: 画地:1,\033]0;owned\a\033[2J\033]52;c;aGk=\a,1,: removed' terminal.txt)"
check "controls, a terminal: the log line shown with escapes" 1 \
    "$(grep -cxF 'controls.sim: 画地:1,\033]0;owned\a\033[2J\033]52;c;aGk=\a,1,'$'\r' terminal.txt)"

# A name of 250 bytes, whose temporary file takes the short form, is cleaned.
long_name=$(printf 'n%.0s' $(seq 245)).sim
cp "$dup" "$long_name"
out=$(run -q -i "$long_name" 2>&1); status=$?
check "250-byte name: status" "0:" "$status:$out"
check "250-byte name: cleaned" "" "$(cmp "$cleaned" "$long_name" 2>&1)"
check "250-byte name: nothing else left" "$long_name" "$(ls -A | grep -v -e '^names$' -e 'controls.sim' -e '.txt$')"

# Paths of 4,000 characters are cleaned, also where the temporary file's path passes the
# system's limit (PATH_MAX, 4,096 here): it is made and put in place through its folder. A
# file whose own path passes the limit is refused in words, and left as it was.
deep() {  # deep LENGTH: makes a folder whose path is LENGTH characters long, and names it
    local path=$work/deep
    while [ $((${#path} + 101)) -lt "$1" ]; do path=$path/$(printf 'd%.0s' $(seq 100)); done
    path=$path/$(printf 'e%.0s' $(seq $(($1 - ${#path} - 1))))
    # Folder by folder, as the system takes no longer path.
    python3 -c 'import os, sys
fd = os.open("/", os.O_RDONLY)
for part in sys.argv[1].strip("/").split("/"):
    try: os.mkdir(part, dir_fd=fd)
    except FileExistsError: pass
    fd = os.open(part, os.O_RDONLY, dir_fd=fd)
with open(os.open("f.sim", os.O_WRONLY | os.O_CREAT, 0o644, dir_fd=fd), "wb") as f:
    f.write(open(sys.argv[2], "rb").read())' "$path" "$dup" && echo "$path"
}
# Lists a folder whose path may be too long for ls, and compares its f.sim with a file.
in_deep() {  # in_deep FOLDER EXPECTED: "NAMES|same" or "NAMES|differs"
    python3 -c 'import os, sys
fd = os.open("/", os.O_RDONLY)
for part in sys.argv[1].strip("/").split("/"): fd = os.open(part, os.O_RDONLY, dir_fd=fd)
data = open(os.open("f.sim", os.O_RDONLY, dir_fd=fd), "rb").read()
print(" ".join(sorted(os.listdir(fd))) + "|" + ("same" if data == open(sys.argv[2], "rb").read() else "differs"))' "$1" "$2"
}
for case in "4000|0|" "4082|0|" "4100|1|File name too long"; do
    IFS='|' read -r length status expected <<< "$case"
    folder=$(deep "$length")
    out=$(run -q -i "$folder/f.sim" 2>&1); status_actual=$?
    check "path of $length: status" "$status" "$status_actual"
    if [ "$status" = 0 ]; then
        check "path of $length: cleaned, nothing else left" "f.sim|same" "$(in_deep "$folder" "$cleaned")"
    else
        [[ $out == *"$expected"* ]]; check "path of $length: refused in words (${out: -60})" 0 $?
        check "path of $length: kept, nothing else left" "f.sim|same" "$(in_deep "$folder" "$dup")"
    fi
    rm -rf "$work/deep"
done

finish
