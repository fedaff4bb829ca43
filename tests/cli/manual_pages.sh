#!/usr/bin/env bash
# Usage: manual_pages.sh CMAKE BUILD PREFIX MANDIR
# `cmake --install` puts the manual pages where man finds them: the English one, and the
# Japanese one for `man -L ja` (and for a user whose locale is Japanese).
set -u
cmake=$1 build=$2 prefix=$3 mandir=$4
source "$(dirname "$0")/checks.sh"

rm -rf "$prefix" && "$cmake" --install "$build" --prefix "$prefix" >/dev/null
check "install status" 0 $?
[ -s "$prefix/$mandir/man1/lotmend-clean.1" ]; check "English page installed" 0 $?
[ -s "$prefix/$mandir/ja/man1/lotmend-clean.1" ]; check "Japanese page installed" 0 $?
if command -v man >/dev/null; then
    # man shows Japanese in a UTF-8 locale; C.UTF-8 is always there.
    export MANPATH=$prefix/$mandir LC_ALL=C.UTF-8 MANWIDTH=80
    check "man finds the English page" "$prefix/$mandir/man1/lotmend-clean.1" "$(man -w lotmend-clean)"
    check "man -L ja finds the Japanese page" "$prefix/$mandir/ja/man1/lotmend-clean.1" \
        "$(man -L ja -w lotmend-clean)"
    page=$(man -L ja lotmend-clean 2>/dev/null)
    [[ $page == *"名前"*"lotmend-clean - SIMA 測量ファイルから重複した点を削除する"*"-q, --quiet"* ]]
    check "the Japanese page shows" 0 $?
else
    echo "SKIP asking man: not installed"
fi
finish
