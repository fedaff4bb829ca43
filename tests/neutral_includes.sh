#!/bin/bash
# Usage: neutral_includes.sh FOLDER...
# Fails when a source file in the folders includes a Qt header or windows.h; files for
# Windows alone (named *_win32.*) may include windows.h.
set -u
found=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Q[A-Za-z0-9_]*|Qt[A-Za-z0-9_]*/[^>"]*|q[a-z0-9_]*\.h|windows\.h|Windows\.h)[>"]' \
    --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' "$@" |
    grep -vE '^[^:]*_win32\.[a-z]+:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][Ww]indows\.h')
if [ -n "$found" ]; then
    echo "toolkit headers in folders that must stay free of them:"
    echo "$found"
    exit 1
fi
echo "no toolkit header in: $*"
