#!/usr/bin/env bash
# Times the Windows window's run against lotmend-clean.exe, both under Wine, on the same
# generated SIMA file, interleaved, and prints the medians, their ratio and the longest time
# the window went without painting.
#
#   bench/windows.sh BUILD_DIR WINDOWS_BUILD_DIR [SIZE_MIB] [REPETITIONS]
set -euo pipefail

build=$(cd "$1" && pwd)
windows=$(cd "$2" && pwd)
size=${3:-256}
reps=${4:-3}
run=$windows/wine-run.sh
data=$build/bench-data
mkdir -p "$data"
input=$data/sima-${size}MiB.sim
# Outputs on a tmpfs: the sync before the rename costs nothing there, and the window cannot
# paint while it waits for a disk.
work=$(mktemp -d /dev/shm/lotmend-windows-bench.XXXXXX)
trap 'rm -rf "$work"; "$run" --stop' EXIT

generator=$build/bench/generate_sima
[ -s "$input" ] && [ ! "$generator" -nt "$input" ] || "$generator" "$input" "$size" 1
"$run" --start

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { echo "scale=3; $1 / $2" | bc; }

clean=() window=() gaps=()
for ((rep = 1; rep <= reps; rep++)); do
    start=$(date +%s%N)
    "$run" "$windows/src/cli/lotmend-clean.exe" "$input" "$work/clean.sim" > "$work/log.txt"
    end=$(date +%s%N)
    clean+=("$(echo "scale=4; ($end - $start) / 1000000000" | bc)")
    read -r seconds gap < <("$run" "$windows/bench/win32_window_run.exe" "$input" "$work/window.sim")
    window+=("$seconds") gaps+=("$gap")
    cmp -s "$work/clean.sim" "$work/window.sim" || { echo "window output differs"; exit 1; }
done

echo "Windows, under Wine, on $input:"
med_clean=$(printf '%s\n' "${clean[@]}" | median)
med_window=$(printf '%s\n' "${window[@]}" | median)
printf 'lotmend-clean.exe median %8.3f s   (runs: %s; the whole process)\n' "$med_clean" "${clean[*]}"
printf 'window            median %8.3f s   (runs: %s; Run click to closing message)\n' "$med_window" "${window[*]}"
echo "window/lotmend-clean.exe $(ratio "$med_window" "$med_clean")   (target <= 3)"
echo "longest time without painting: $(printf '%s\n' "${gaps[@]}" | sort -g | tail -1) s   (target <= 0.2; runs: ${gaps[*]})"
