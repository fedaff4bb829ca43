#!/usr/bin/env bash
# Times lotmend-clean against dd (the machine's read+write limit) and GNU uniq (the nearest
# common tool) on one generated SIMA file, in the same run, and prints medians and ratios.
# Those write to a tmpfs (/dev/shm), where lotmend-clean's sync before the rename costs
# nothing; lotmend-clean with its sync on the disk is timed beside dd conv=fsync.
#
#   bench/run.sh BUILD_DIR [SIZE_MIB] [REPETITIONS]
set -euo pipefail

build=$(cd "$1" && pwd)
size=${2:-256}
reps=${3:-5}
clean=$build/src/cli/lotmend-clean
window_run=$build/bench/window_run
data=$build/bench-data
mkdir -p "$data"
input=$data/sima-${size}MiB.sim
# Outputs in memory: the comparisons of the work itself, without the disk's wait.
fast=/dev/shm
[ -d "$fast" ] && [ -w "$fast" ] || fast=$data
work=$(mktemp -d "$fast/lotmend-bench.XXXXXX")
disk=$(mktemp -d "$data/run.XXXXXX")  # outputs on the disk the build is on
trap 'rm -rf "$work" "$disk"' EXIT

# Made again whenever the generator has changed since.
generator=$build/bench/generate_sima
if [ ! -s "$input" ] || [ "$generator" -nt "$input" ]; then
    echo "Generating $input ..."
    "$generator" "$input" "$size" 1
fi
bytes=$(stat -c %s "$input")
echo "Input: $input, $bytes bytes, $(wc -l < "$input") lines, $(grep -c '^D00' "$input") parcels"
cat "$input" > /dev/null  # every contender reads from the page cache

elapsed() { echo "scale=4; ($2 - $1) / 1000000000" | bc; }  # elapsed START_NS END_NS

seconds() {  # seconds COMMAND...: wall time of one run, in seconds
    local start end
    sync  # the previous run's output goes to disk now, not while this one is timed
    start=$(date +%s%N)
    "$@" > /dev/null
    end=$(date +%s%N)
    elapsed "$start" "$end"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# window_run prints how long its run took, from the Run click to the closing message; the
# process around it also starts Qt, opens the window and takes it down.
window_seconds() {
    local start end run
    sync
    start=$(date +%s%N)
    run=$(QT_QPA_PLATFORM=offscreen "$window_run" "$input" "$work/window.sim" 2>/dev/null)
    end=$(date +%s%N)
    times[window]+="$run "
    times[window-process]+="$(elapsed "$start" "$end") "
}

# lotmend-clean syncs its output before the rename; dd conv=fsync syncs before it ends.
disk_seconds() {
    times[lotmend-disk]+="$(seconds "$clean" "$input" "$disk/lotmend.sim") "
    times[dd-fsync]+="$(seconds dd if="$input" of="$disk/dd.sim" bs=1M conv=fsync status=none) "
}

declare -A times
contenders=(lotmend dd uniq)
[ -x "$window_run" ] && contenders+=(window window-process)
contenders+=(lotmend-disk dd-fsync)
for ((rep = 1; rep <= reps; rep++)); do
    # Interleaved, so that a slow moment of the machine hits every contender alike.
    times[lotmend]+="$(seconds "$clean" "$input" "$work/lotmend.sim") "
    times[dd]+="$(seconds dd if="$input" of="$work/dd.sim" bs=1M status=none) "
    times[uniq]+="$(LC_ALL=C seconds uniq "$input" "$work/uniq.sim") "
    [ -x "$window_run" ] && window_seconds
    disk_seconds
done
[ -x "$window_run" ] && ! cmp -s "$work/lotmend.sim" "$work/window.sim" && { echo "window output differs"; exit 1; }

declare -A med
for c in "${contenders[@]}"; do
    med[$c]=$(tr ' ' '\n' <<< "${times[$c]}" | grep . | median)
    printf '%-15s median %7.3f s   (runs: %s)\n' "$c" "${med[$c]}" "${times[$c]}"
done

peak_kib=$(/usr/bin/time -f %M "$clean" "$input" "$work/lotmend.sim" 2>&1 >/dev/null | tail -1)
ratio() { echo "scale=3; $1 / $2" | bc; }
echo
echo "Outputs in $fast:"
echo "lotmend/dd     $(ratio "${med[lotmend]}" "${med[dd]}")   (target <= 3)"
echo "lotmend/uniq   $(ratio "${med[lotmend]}" "${med[uniq]}")   (target <= 0.5)"
echo "peak memory    $((peak_kib / 1024)) MiB = $(ratio "$peak_kib * 1024" "$bytes") x input   (target <= 1.25 x input + 16 MiB)"
if [ -n "${med[window]:-}" ]; then
    echo "window/lotmend $(ratio "${med[window]}" "${med[lotmend]}")   (target <= 2; the run, Run click to closing message)"
    echo "               $(ratio "${med[window-process]}" "${med[lotmend]}")   (the whole window_run process, Qt start-up included)"
fi
echo "Outputs on the disk (in $data), synced:"
echo "lotmend/dd     $(ratio "${med[lotmend-disk]}" "${med[dd-fsync]}")   (target <= 1.5; lotmend-clean syncs before its rename, dd conv=fsync)"

# --- lotmend-clean for a surveying office: a folder of small files, and the report ---
# 10,000 generated files of about 20 KiB cleaned in place by one call, against cp copying the
# same files in one call, into an empty folder and over copies of them (replacing a file frees
# its old blocks, as cleaning in place does); cleaned into an empty folder (-o) beside them; and
# --report on the big file against the plain run. Interleaved as above; the copies each run
# starts from are made untimed.
files=$data/files-10000x20KiB
if [ ! -d "$files" ] || [ "$generator" -nt "$files" ]; then
    echo "Generating $files ..."
    rm -rf "$files" "$files.part" && mkdir "$files.part"
    "$generator" --files "$files.part" 10000 20 && mv "$files.part" "$files"
fi
declare -A office
for ((rep = 1; rep <= reps; rep++)); do
    rm -rf "$work/in-place" "$work/cp-new" "$work/cp-over" "$work/out-dir"
    cp -r "$files" "$work/in-place" && cp -r "$files" "$work/cp-over"
    mkdir "$work/cp-new" "$work/out-dir"
    office[in-place]+="$(seconds "$clean" -q -i "$work/in-place"/*.sim) "
    office[cp]+="$(seconds cp -t "$work/cp-new" "$files"/*.sim) "
    office[cp-over]+="$(seconds cp -t "$work/cp-over" "$files"/*.sim) "
    office[out-dir]+="$(seconds "$clean" -q -o "$work/out-dir" "$files"/*.sim) "
    office[plain]+="$(seconds "$clean" "$input" "$work/lotmend.sim") "
    office[report]+="$(seconds "$clean" --report "$input" "$work/lotmend.sim") "
done
diff -rq "$work/in-place" "$work/out-dir" >/dev/null || { echo "-i and -o outputs differ"; exit 1; }
echo
echo "A folder of small files: $(ls "$files" | wc -l) files, $(du -sk "$files" | cut -f1) KiB"
for c in in-place cp cp-over out-dir plain report; do
    med[$c]=$(tr ' ' '\n' <<< "${office[$c]}" | grep . | median)
    printf '%-15s median %7.3f s   (runs: %s)\n' "$c" "${med[$c]}" "${office[$c]}"
done
echo "in-place/cp    $(ratio "${med[in-place]}" "${med[cp]}")   (target <= 2; cp into an empty folder)"
echo "in-place/cp-over $(ratio "${med[in-place]}" "${med[cp-over]}") (cp over copies of the files)"
echo "out-dir/cp     $(ratio "${med[out-dir]}" "${med[cp]}")   (-o into an empty folder: no file replaced)"
echo "report/plain   $(ratio "${med[report]}" "${med[plain]}")   (target <= 1.2; --report on the big file)"
exit 0
