#!/usr/bin/env bash
# Usage: cli_others_edits.sh LOTMEND_CLEAN FIXTURES
# Another program edits a file of a batch after it was read and while its cleaned copy waits
# for the others (a line appended, an editor's save that moves a new file over it): the edit
# is never undone. The file is cleaned again as the other program left it, alone, and the
# run ends well. The run waits for a named pipe in its list, which the test writes once the
# edit is made, so that the edit comes at that moment every time.
set -u
clean=$(realpath "$1") fixtures=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/checks.sh"
dup="$fixtures/duplicates.sim"

appended() { printf 'D00,9,added,1,\r\nB01,1,P1,\r\nB01,1,P1,\r\nD99,\r\n' >> "$1"; }
saved() { { cat "$1"; printf 'A01,9,P9,0,0,\r\n'; } > "$1.new" && mv "$1.new" "$1"; }

# Waits until the run's cleaned copy of a.sim waits beside it.
wait_for_copy() {
    for _ in $(seq 1000); do
        [ -n "$(find "$work/case" -name '.a.sim.lotmend-*')" ] && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.01
    done
    return 1
}

# Fields: name | the edit | form
edits="
-i, a line appended|appended|in-place
-i, an editor's save|saved|in-place
-o, a line appended|appended|folder
-o, an editor's save|saved|folder"
while IFS='|' read -r name edit form; do
    [ -n "$name" ] || continue
    rm -rf "$work/case" && mkdir -p "$work/case/out" && cd "$work/case" || exit 1
    cp "$dup" a.sim && mkfifo late.sim
    case $form in
        in-place) args=(-i a.sim late.sim) out=a.sim ;;
        folder) args=(-o out a.sim late.sim) out=out/a.sim ;;
    esac
    "$clean" -q "${args[@]}" > stdout.txt 2> stderr.txt &
    pid=$!
    wait_for_copy; check "$name: a.sim waits for the others" 0 $?
    $edit a.sim
    cp a.sim "$work/edited.sim"
    cat "$dup" > late.sim  # the run goes on
    wait "$pid"; status=$?
    "$clean" -q "$work/edited.sim" "$work/expected.sim" > /dev/null
    check "$name: status" 0 "$status"
    check "$name: nothing said" "" "$(cat stdout.txt stderr.txt)"
    check "$name: the edit kept, cleaned" "" "$(cmp "$work/expected.sim" "$out" 2>&1)"
    [ "$form" = folder ] && check "$name: the input as edited" "" "$(cmp "$work/edited.sim" a.sim 2>&1)"
    check "$name: nothing else left" "" "$(find . -name '.*lotmend*')"
done <<< "$edits"

finish
