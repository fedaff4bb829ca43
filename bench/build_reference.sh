#!/usr/bin/env bash
# Builds lotmend-clean as it was at COMMIT of this repository into DIR, for the benchmark's
# comparison with an earlier engine; prints the program's path. Does nothing when it is built.
#
#   bench/build_reference.sh COMMIT DIR
set -euo pipefail
commit=$1 dir=$2
repo=$(cd "$(dirname "$0")/.." && pwd)
# A shallow clone or a copy of the files has no earlier commits: said before anything is made.
if [ ! -e "$dir/source/CMakeLists.txt" ] &&
    ! git -C "$repo" cat-file -e "$commit^{commit}" 2>/dev/null; then
    echo "bench/build_reference.sh: the benchmark compares with the engine of commit" \
        "$commit, which $repo does not hold (a shallow clone has no history): fetch it" \
        "with git fetch --unshallow, or name another commit (make bench" \
        "REFERENCE_COMMIT=...)." >&2
    exit 1
fi
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
if [ ! -e "$dir/source/CMakeLists.txt" ]; then
    rm -rf "$dir/source"
    git -C "$repo" archive --prefix=source/ "$commit" | tar -x -C "$dir"
fi
cmake -S "$dir/source" -B "$dir/build" -G Ninja -DLOTMEND_WINDOW=none > /dev/null
cmake --build "$dir/build" --target lotmend-clean > /dev/null
echo "$dir/build/src/cli/lotmend-clean"
