#!/usr/bin/env bash
# Measures lotmend-clean in one run against the machine's limits and common tools, on
# generated SIMA files of many shapes, and prints one table: each ratio with its target and
# PASS or FAIL, then the number of failing rows.
#
#   bench/run.sh [--quick] BUILD_DIR [SIZE_MIB] [REPETITIONS] [SHAPE_REPETITIONS]
#
# REFERENCE=PROGRAM adds row 11's comparison with another build of lotmend-clean (make bench
# builds the one before the engine ran on one thread, see bench/build_reference.sh).
#
# REPETITIONS (default 7) is for the mixed shape, the one-line file and the folder of small
# files; SHAPE_REPETITIONS (default: the same) for each other shape. --quick is for trying
# the script: 32 MiB, 3 repetitions, 1,000 small files. SHAPES="mixed lf-breaks" measures
# only those shapes.
#
# Every time is the median of runs interleaved with those it is compared with, so that a
# slow moment of the machine hits every contender alike, each run after a `sync` that is not
# timed. Outputs go to a tmpfs (/dev/shm), where a sync costs nothing, except those of the
# rows "on the disk", which go to the file system of the build folder and wait for it.
set -euo pipefail

quick=false
if [ "${1:-}" = --quick ]; then
    quick=true
    shift
fi
build=$(cd "$1" && pwd)
if $quick; then
    size=${2:-32} reps=${3:-3} file_count=1000
else
    size=${2:-256} reps=${3:-7} file_count=10000
fi
shape_reps=${4:-$reps}
read -ra shapes <<< "${SHAPES:-mixed classic short-lines long-lines huge-parcels few-duplicates \
many-duplicates lf-breaks cr-breaks ascii-names no-parcels}"
parcel_size=$((size * 100 / 256))  # the huge parcel: 100 MiB beside a 256 MiB file

clean=$build/src/cli/lotmend-clean
plain=$build/bench/plain_loop
reference=${REFERENCE:-}
window_run=$build/bench/window_run
generator=$build/bench/generate_sima
data=$build/bench-data
mkdir -p "$data"
fast=/dev/shm
[ -d "$fast" ] && [ -w "$fast" ] || fast=$data
work=$(mktemp -d "$fast/lotmend-bench.XXXXXX")
disk=$(mktemp -d "$data/run.XXXXXX")
log=$work/log.txt  # lotmend-clean's log goes to a file, as a script's would
trap 'rm -rf "$work" "$disk"' EXIT
exec {tick}<> <(:)  # a pipe that never has data: `read -t` on it sleeps without a process
# shellcheck source=bench/results.sh
source "$(dirname "$0")/results.sh"

# --- helpers ---

# generate FILE SHAPE SIZE_MIB: made again whenever the generator has changed since.
generate() {
    if [ ! -e "$1" ] || [ "$generator" -nt "$1" ]; then
        echo "Generating $1 ..."
        "$generator" --shape "$2" "$1.part" "$3" 1
        mv "$1.part" "$1"
    fi
}

declare -A times  # "SHAPE/CONTENDER" -> seconds of each run, space separated

# timed KEY COMMAND...: one run after a sync, its log to the log file; adds its seconds.
timed() {
    local key=$1 start end
    shift
    sync
    start=${EPOCHREALTIME//[.,]/}
    "$@" > "$log"
    end=${EPOCHREALTIME//[.,]/}
    printf -v "times[$key]" '%s%d.%06d ' "${times[$key]:-}" $(((end - start) / 1000000)) \
        $(((end - start) % 1000000))
}

show_times() {  # show_times SHAPE CONTENDER...
    local shape=$1 c
    shift
    for c in "$@"; do
        printf '  %-15s median %7.3f s   (runs: %s)\n' "$c" "$(median_of "$shape/$c")" "${times[$shape/$c]}"
    done
}

median_of() { median <<< "${times[$1]}"; }  # median_of KEY

# --check exits with 1 when the file would change.
check() { "$clean" --check "$@" || [ $? -eq 1 ]; }

# Peak private anonymous memory (RssAnon, KiB) of one lotmend-clean run, read from
# /proc/PID/status about every millisecond while it runs.
anon_peak_kib() {
    "$clean" "$@" > "$log" &
    local pid=$! peak=0 key value rest name state anon
    while :; do
        name='' state='' anon=''
        while read -r key value rest; do
            case $key in
                Name:) name=$value ;;
                State:) state=$value ;;
                RssAnon:) anon=$value ;;
            esac
        done 2> /dev/null < "/proc/$pid/status" || break  # gone: the shell has reaped it
        [ "$state" = Z ] && break
        # Before its exec the child is still this shell.
        [ "$name" = lotmend-clean ] && [ -n "$anon" ] && ((anon > peak)) && peak=$anon
        read -rt 0.001 -u "$tick" _ || :
    done
    wait "$pid"
    echo "$peak"
}

max_rss_kib() { /usr/bin/time -f %M -o "$work/rss" "$clean" "$@" > "$log" && cat "$work/rss"; }

mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

# --- data ---

one_line=$data/huge-line-${size}MiB.sim
one_parcel=$data/huge-parcel-${parcel_size}MiB.sim
files=$data/files-mixed-${file_count}x20KiB
generate "$one_line" huge-line "$size"
generate "$one_parcel" huge-parcel "$parcel_size"
for shape in "${shapes[@]}"; do generate "$data/$shape-${size}MiB.sim" "$shape" "$size"; done
if [ ! -d "$files" ] || [ "$generator" -nt "$files" ]; then
    echo "Generating $files ..."
    rm -rf "$files" "$files.part" && mkdir "$files.part"
    "$generator" --shape mixed --files "$files.part" "$file_count" 20 && mv "$files.part" "$files"
fi

# --- one large file of each shape ---
# Each repetition runs, in turn: lotmend-clean, dd bs=1M and GNU uniq to the tmpfs; lotmend-clean
# and dd conv=fsync to the disk (lotmend-clean syncs before its rename, dd before it ends);
# --check; lotmend-clean on the file of one line of the same size. For the mixed shape also the
# window (its run, Run click to closing message) and --report.
echo "Files of $size MiB; outputs in $fast and, on the disk, in $data"
for shape in "${shapes[@]}"; do
    input=$data/$shape-${size}MiB.sim
    n=$([ "$shape" = mixed ] && echo "$reps" || echo "$shape_reps")
    cat "$input" "$one_line" > /dev/null  # every contender reads from the page cache
    window=$([ "$shape" = mixed ] && [ -x "$window_run" ] && echo true || echo false)
    for ((rep = 1; rep <= n; rep++)); do
        timed "$shape/lotmend" "$clean" "$input" "$work/lotmend.sim"
        timed "$shape/dd" dd if="$input" of="$work/dd.sim" bs=1M status=none
        timed "$shape/uniq" env LC_ALL=C uniq "$input" "$work/uniq.sim"
        timed "$shape/lotmend-disk" "$clean" "$input" "$disk/lotmend.sim"
        timed "$shape/dd-fsync" dd if="$input" of="$disk/dd.sim" bs=1M conv=fsync status=none
        timed "$shape/check" check "$input"
        timed "$shape/one-line" "$clean" "$one_line" "$work/one-line.sim"
        timed "$shape/quiet" "$clean" -q "$input" "$work/quiet.sim"
        timed "$shape/plain" "$plain" "$input" "$work/plain.sim"
        if [ -n "$reference" ] && { [ "$shape" = mixed ] || [ "$shape" = classic ]; }; then
            timed "$shape/reference" "$reference" "$input" "$work/reference.sim"
        fi
        if [ "$shape" = mixed ]; then
            timed "$shape/report" "$clean" --report "$input" "$work/report.sim"
            if $window; then
                sync
                times[$shape/window]+="$(QT_QPA_PLATFORM=offscreen "$window_run" "$input" "$work/window.sim" 2>/dev/null) "
            fi
        fi
    done
    cmp -s "$work/lotmend.sim" "$disk/lotmend.sim" || { echo "$shape: disk and tmpfs outputs differ"; exit 1; }
    $window && ! cmp -s "$work/lotmend.sim" "$work/window.sim" && { echo "window output differs"; exit 1; }
    anon=$(anon_peak_kib "$input" "$work/lotmend.sim")

    # Lines ended by CR LF, LF or CR alike.
    read -r lines parcels < <(tr '\r' '\n' < "$input" | awk 'length { n++ } /^D00/ { p++ } END { print n + 0, p + 0 }')
    echo "$shape: $(stat -c %s "$input") bytes, $lines lines, $parcels parcels; $n runs each"
    show_times "$shape" lotmend dd uniq lotmend-disk dd-fsync check one-line quiet plain
    declare -A med=()
    for c in lotmend dd uniq lotmend-disk dd-fsync check one-line quiet plain; do med[$c]=$(median_of "$shape/$c"); done
    result 1 "lotmend-clean / dd bs=1M (tmpfs, log to a file)" "$shape" "$(ratio "${med[lotmend]}" "${med[dd]}")" -
    result 2 "lotmend-clean / LC_ALL=C uniq" "$shape" "$(ratio "${med[lotmend]}" "${med[uniq]}")" 0.5
    result 3 "lotmend-clean / dd conv=fsync (disk, durable)" "$shape" "$(ratio "${med[lotmend-disk]}" "${med[dd-fsync]}")" 1.5
    result 6 "one line of $size MiB / this file" "$shape" "$(ratio "${med[one-line]}" "${med[lotmend]}")" 2
    result 9 "private memory: peak RssAnon, sampled" "$shape" "$(mib "$anon")" 16 " MiB"
    result 10 "--check / plain run (tmpfs)" "$shape" "$(ratio "${med[check]}" "${med[lotmend]}")" 1
    result 11 "lotmend-clean -q / a plain read loop" "$shape" "$(ratio "${med[quiet]}" "${med[plain]}")" 1.2
    result 11 "lotmend-clean / a plain read loop" "$shape" "$(ratio "${med[lotmend]}" "${med[plain]}")" -
    if [ -n "${times[$shape/reference]:-}" ]; then
        show_times "$shape" reference
        result 11 "lotmend-clean / the build before (one thread / two)" "$shape" "$(ratio "${med[lotmend]}" "$(median_of "$shape/reference")")" -
        cmp -s "$work/lotmend.sim" "$work/reference.sim" || { echo "$shape: the reference's output differs"; exit 1; }
    fi
    if [ "$shape" = mixed ]; then
        show_times "$shape" report
        result 11 "--report / plain run (tmpfs)" "$shape" "$(ratio "$(median_of "$shape/report")" "${med[lotmend]}")" -
        if $window; then
            show_times "$shape" window
            result 11 "window's run / lotmend-clean (tmpfs)" "$shape" "$(ratio "$(median_of "$shape/window")" "${med[lotmend]}")" -
        fi
    fi
done

# --- memory for one huge line and one huge parcel ---
# The peak resident memory less 16 MiB for the program itself and its buffers, against the
# line's or the parcel's size: a line longer than the input's buffer is held whole.
line_bytes=$(($(stat -c %s "$one_line") - 2))  # less its CR LF
parcel_start=$(LC_ALL=C grep -abm1 '^D00' "$one_parcel" | cut -d: -f1)
parcel_bytes=$(($(stat -c %s "$one_parcel") - parcel_start))
line_rss=$(max_rss_kib "$one_line" "$work/one-line.sim")
parcel_rss=$(max_rss_kib "$one_parcel" "$work/one-parcel.sim")
echo "one line of $line_bytes bytes: max RSS $(mib "$line_rss") MiB; one parcel of $parcel_bytes bytes: max RSS $(mib "$parcel_rss") MiB"
result 7 "(max RSS - 16 MiB) / the line's size" huge-line "$(ratio $((line_rss * 1024 - 16777216)) "$line_bytes")" 1.25
result 8 "(max RSS - 16 MiB) / the parcel's size" huge-parcel "$(ratio $((parcel_rss * 1024 - 16777216)) "$parcel_bytes")" 1.25

# --- a folder of small files ---
# lotmend-clean -q -i cleans copies of the folder in place, in one call, against cp -r copying
# the folder into a new one. On the disk every contender replaces the same files, which frees
# their old blocks as lotmend-clean's renames do: cp over the files of a copy, then sync, and
# sed -i (the peer a user would otherwise reach for), then sync, against lotmend-clean, which
# syncs itself. The copies each works on are made before each run, untimed. Beside them, not
# a target: -o into an empty folder, on the tmpfs.
copy_and_sync() { cp "$1"/*.sim "$2" && sync; }
sed_and_sync() { sed -i -e '' "$1"/*.sim && sync; }
for ((rep = 1; rep <= reps; rep++)); do
    rm -rf "$work/in-place" "$work/cp" "$work/out-dir" "$disk/in-place" "$disk/cp" "$disk/sed"
    cp -r "$files" "$work/in-place" && cp -r "$files" "$disk/in-place" && mkdir "$work/out-dir"
    cp -r "$files" "$disk/cp" && cp -r "$files" "$disk/sed"
    timed files/in-place "$clean" -q -i "$work/in-place"/*.sim
    timed files/cp cp -r "$files" "$work/cp"
    timed files/in-place-disk "$clean" -q -i "$disk/in-place"/*.sim
    timed files/cp-sync-disk copy_and_sync "$files" "$disk/cp"
    timed files/sed-sync-disk sed_and_sync "$disk/sed"
    timed files/out-dir "$clean" -q -o "$work/out-dir" "$files"/*.sim
done
diff -rq "$work/in-place" "$work/out-dir" > /dev/null || { echo "-i and -o outputs differ"; exit 1; }
diff -rq "$work/in-place" "$disk/in-place" > /dev/null || { echo "-i outputs on the disk and on the tmpfs differ"; exit 1; }
echo "folder of small files: $(ls "$files" | wc -l) files, $(du -sk "$files" | cut -f1) KiB; $reps runs each"
show_times files in-place cp in-place-disk cp-sync-disk sed-sync-disk out-dir
result 4 "$file_count files: -q -i / cp -r (tmpfs)" mixed "$(ratio "$(median_of files/in-place)" "$(median_of files/cp)")" 2.5
result 5 "$file_count files: -q -i / cp over them + sync (disk)" mixed "$(ratio "$(median_of files/in-place-disk)" "$(median_of files/cp-sync-disk)")" 1.25
result 5b "$file_count files: -q -i / sed -i + sync (disk)" mixed "$(ratio "$(median_of files/in-place-disk)" "$(median_of files/sed-sync-disk)")" 0.8
result 11 "$file_count files: -q -o DIR / cp -r (tmpfs)" mixed "$(ratio "$(median_of files/out-dir)" "$(median_of files/cp)")" -

echo
print_table
exit 0
