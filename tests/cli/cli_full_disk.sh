#!/usr/bin/env bash
# Usage: cli_full_disk.sh LOTMEND_CLEAN
# -i over 40 files on a file system with room for only a few temporary files at a time: the
# copies waiting for the others go in place when a file finds no room, and that file is tried
# again on its own, so that every file that fits alone is cleaned. One that does not fit even
# alone fails with the disk's error, and the others are still cleaned. Needs root, to mount a
# small tmpfs in the test's own folder.
set -u
clean=$(realpath "$1")
work=$(mktemp -d)
source "$(dirname "$0")/checks.sh"
cleanup() { umount "$work/disk" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
mkdir "$work/disk"
if [ "$(id -u)" != 0 ] || ! mount -t tmpfs -o size=4m tmpfs "$work/disk" 2>/dev/null; then
    echo "SKIP full disk: needs root, to mount a tmpfs"
    exit 0
fi
umount "$work/disk"

# 2,000 parcels whose closing point repeats the first: about 115 KB, a quarter less once cleaned.
awk 'BEGIN { for (i = 1; i <= 2000; i++)
    printf "D00,%d,1,\r\nB01,1,P%d,\r\nB01,2,Q%d,\r\nB01,1,P%d,\r\nD99,\r\n", i, i, i, i }' \
    > "$work/survey.sim"
"$clean" -q "$work/survey.sim" "$work/survey.cleaned.sim" >/dev/null
pages() { echo $((($(stat -c %s "$1") + 4095) / 4096)); }
file_pages=$(pages "$work/survey.sim")

# Fields: name | room left beside the 40 files, in files of that size | the 40th file's size,
# in files of that size
cases="
room for three temporary files|3|1
room for one temporary file|1|1
room for three, the last file too large to fit alone|3|20"
while IFS='|' read -r name room last; do
    [ -n "$name" ] || continue
    # The files themselves, room for `room` more, and the folder's own page.
    size=$(((40 - 1 + last + room) * file_pages * 4096 + 4096))
    mount -t tmpfs -o "size=$size" tmpfs "$work/disk" || exit 1
    for i in $(seq 10 48); do cp "$work/survey.sim" "$work/disk/$i.sim"; done
    for _ in $(seq "$last"); do cat "$work/survey.sim"; done > "$work/disk/49.sim"
    cp "$work/disk/49.sim" "$work/last.sim"
    out=$(LANG=C "$clean" -q -i "$work/disk"/*.sim 2>&1); status=$?
    cleaned=0
    for i in $(seq 10 48); do
        cmp -s "$work/survey.cleaned.sim" "$work/disk/$i.sim" && cleaned=$((cleaned + 1))
    done
    check "$name: every file that fits alone cleaned" 39 "$cleaned"
    if [ "$last" = 1 ]; then
        check "$name: status" 0 "$status"
        check "$name: nothing said" "" "$out"
        check "$name: the last file cleaned" "" "$(cmp "$work/survey.cleaned.sim" "$work/disk/49.sim" 2>&1)"
    else
        check "$name: status" 1 "$status"
        check "$name: the one too large said" \
            "lotmend-clean: $work/disk/49.sim: ディスクがいっぱいです." "$out"
        check "$name: the one too large as it was" "" "$(cmp "$work/last.sim" "$work/disk/49.sim" 2>&1)"
    fi
    check "$name: nothing else left" "" "$(find "$work/disk" -name '.*')"
    umount "$work/disk"
done <<< "$cases"

finish
