#!/usr/bin/env bash
# Usage: reference_history.sh SOURCE
# make bench builds the engine of an earlier commit (REFERENCE_COMMIT) from the history: the
# repository holds that commit, and in a clone without it (a shallow one) the build of the
# reference stops at once, saying what it needs, with nothing built.
set -u
source=$1
source "$source/tests/cli/checks.sh"
if ! git -C "$source" rev-parse --git-dir >/dev/null 2>&1; then
    echo "SKIP: the sources are not a git repository"
    exit 0
fi
commit=$(sed -n 's/^REFERENCE_COMMIT ?= //p' "$source/Makefile")
if [ "$(git -C "$source" rev-parse --is-shallow-repository)" = false ]; then
    git -C "$source" cat-file -e "$commit^{commit}"
    check "the history holds the reference commit $commit" 0 $?
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone -q --depth 1 "file://$source" "$work/clone" 2>/dev/null
check "shallow clone made" 0 $?
# The script as it is in the sources, committed or not.
cp "$source/bench/build_reference.sh" "$work/clone/bench/"
err=$("$work/clone/bench/build_reference.sh" "$commit" "$work/reference" 2>&1 >/dev/null)
check "refused in a shallow clone" 1 $?
[[ $err == *"$commit"*"git fetch --unshallow"*"REFERENCE_COMMIT="* ]]
check "says what it needs: $err" 0 $?
check "nothing made" no "$([ -e "$work/reference" ] && echo yes || echo no)"
finish
