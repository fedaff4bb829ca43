#!/usr/bin/env bash
# Usage: cli_end_to_end.sh LOTMEND_CLEAN FIXTURES VERSION [RUNNER]
# RUNNER runs a program built for another system (Wine for lotmend-clean.exe).
set -u
clean=$1 fixtures=$2 version=$3 runner=${4-}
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

# A real file, cleaned byte for byte as expected, with its log and closing message.
out=$(run "$fixtures/survey.sim" "$work/out.sim"); status=$?
check "clean status" 0 "$status"
check "clean output" "" "$(cmp "$fixtures/survey.cleaned.sim" "$work/out.sim" 2>&1)"
check "clean log" $'画地:1,848-1,1,\n画地:2,表ソ-2,1,\n画地:3,,1,\n重複の削除が終了しました。' "$out"

# A file cleaned onto itself.
cp "$fixtures/survey-lf.sim" "$work/self.sim"
run "$work/self.sim" "$work/self.sim" >/dev/null
check "clean onto itself" "" "$(cmp "$fixtures/survey.cleaned.sim" "$work/self.sim" 2>&1)"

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

# Errors: the message on standard error with its closing period, status 1.
err=$(run "$work/missing.sim" "$work/x.sim" 2>&1 >/dev/null); status=$?
check "missing input status" 1 "$status"
if [ -z "$runner" ]; then
    check "missing input message" "ファイル \"$work/missing.sim\". No such file or directory は開けません." "$err"
else  # the path as that system spells it, and its own text for the failure
    [[ $err == "ファイル \""*"missing.sim\". "?*" は開けません." ]]
    check "missing input message" 0 $?
fi
err=$(run "$fixtures/survey.sim" "$work/no/such/out.sim" 2>&1 >/dev/null); status=$?
check "bad output status" 1 "$status"
check "bad output message" "ファイル名の指定が間違っています." "$err"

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
        check "$name message" "$message" "$err"
        check "$name leaves everything as it was" "$before" "$(snapshot "$work")"
    done <<EOF_CASES
read-only output|$work/shared/in.sim|$work/shared/ro.sim|ファイルへのアクセスが拒否されました.
output folder not writable|$work/shared/in.sim|$work/locked/out.sim|ファイルへのアクセスが拒否されました.
input unreadable|$work/shared/secret.sim|$work/shared/out.sim|ファイル "$work/shared/secret.sim". Permission denied は開けません.
EOF_CASES
else
    echo "SKIP checks as another user: needs root and setpriv"
fi

# Arguments.
run only-one >/dev/null 2>&1; check "one argument status" 2 $?
run --bogus a b >/dev/null 2>&1; check "unknown option status" 2 $?
check "version" "lotmend-clean $version" "$(run --version)"
run --help | grep -q '^usage: lotmend-clean'; check "help" 0 $?

finish
