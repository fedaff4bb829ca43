#!/usr/bin/env bash
# Usage: manual_pages.sh CMAKE BUILD PREFIX MANDIR LOTMEND_CLEAN SOURCE
# The manual pages are the build's, made from --help: the English page holds every paragraph
# of the English --help, the Japanese one of the Japanese --help, and the sources keep no
# page of their own. `cmake --install` puts them where man finds them: the English one, and
# the Japanese one for `man -L ja` (and for a user whose locale is Japanese).
set -u
cmake=$1 build=$2 prefix=$3 mandir=$4 clean=$5 source=$6
here=$(cd "$(dirname "$0")" && pwd)
source "$here/checks.sh"

rm -rf "$prefix" && "$cmake" --install "$build" --prefix "$prefix" >/dev/null
check "install status" 0 $?
english=$prefix/$mandir/man1/lotmend-clean.1 japanese=$prefix/$mandir/ja/man1/lotmend-clean.1
[ -s "$english" ]; check "English page installed" 0 $?
[ -s "$japanese" ]; check "Japanese page installed" 0 $?
check "the English page holds the English --help" "" \
    "$(LC_ALL=C.UTF-8 "$clean" --help | python3 "$here/page_holds_help.py" "$english")"
check "the Japanese page holds the Japanese --help" "" \
    "$(LC_ALL=ja_JP.UTF-8 "$clean" --help | python3 "$here/page_holds_help.py" "$japanese")"
check "no manual page kept in the sources" "" "$(cd "$source" && find src -name '*.[1-9]')"
if command -v man >/dev/null; then
    # man shows Japanese in a UTF-8 locale; C.UTF-8 is always there.
    export MANPATH=$prefix/$mandir LC_ALL=C.UTF-8 MANWIDTH=80
    check "man finds the English page" "$english" "$(man -w lotmend-clean)"
    check "man -L ja finds the Japanese page" "$japanese" "$(man -L ja -w lotmend-clean)"
    page=$(man -L ja lotmend-clean 2>/dev/null)
    [[ $page == *"名前"*"lotmend-clean - SIMA 測量ファイルから重複した点を削除する"*"書式"*"-q, --quiet"* ]]
    check "the Japanese page shows" 0 $?
else
    echo "SKIP asking man: not installed"
fi
finish
