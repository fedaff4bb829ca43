#!/usr/bin/env bash
# Times the Windows window's run against lotmend-clean.exe, both under Wine, on the same
# generated SIMA file (the mixed shape of bench/run.sh), interleaved, and prints the medians
# and a table: their ratio and the longest time the window went without painting, each with
# its target and PASS or FAIL.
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
input=$data/mixed-${size}MiB.sim
# Outputs on a tmpfs: the sync before the rename costs nothing there, and the window cannot
# paint while it waits for a disk.
work=$(mktemp -d /dev/shm/lotmend-windows-bench.XXXXXX)
trap 'rm -rf "$work"; "$run" --stop' EXIT
# shellcheck source=bench/results.sh
source "$(dirname "$0")/results.sh"

generator=$build/bench/generate_sima
if [ ! -s "$input" ] || [ "$generator" -nt "$input" ]; then
    "$generator" --shape mixed "$input.part" "$size" 1
    mv "$input.part" "$input"
fi
"$run" --start

clean=() window=() gaps=()
for ((rep = 1; rep <= reps; rep++)); do
    start=${EPOCHREALTIME//[.,]/}
    "$run" "$windows/src/cli/lotmend-clean.exe" "$input" "$work/clean.sim" > "$work/log.txt"
    end=${EPOCHREALTIME//[.,]/}
    printf -v seconds '%d.%06d' $(((end - start) / 1000000)) $(((end - start) % 1000000))
    clean+=("$seconds")
    # A Windows program ends its lines with CR LF.
    read -r seconds gap < <("$run" "$windows/bench/win32_window_run.exe" "$input" "$work/window.sim" | tr -d '\r')
    window+=("$seconds") gaps+=("$gap")
    cmp -s "$work/clean.sim" "$work/window.sim" || { echo "window output differs"; exit 1; }
done

echo "Windows, under Wine, on $input:"
med_clean=$(median <<< "${clean[*]}")
med_window=$(median <<< "${window[*]}")
printf 'lotmend-clean.exe median %8.3f s   (runs: %s; the whole process)\n' "$med_clean" "${clean[*]}"
printf 'window            median %8.3f s   (runs: %s; Run click to closing message)\n' "$med_window" "${window[*]}"
echo "paint gaps: ${gaps[*]} s"
result 1 "window's run / lotmend-clean.exe (Wine)" mixed "$(ratio "$med_window" "$med_clean")" 3
result 2 "longest time the window went without painting" mixed "$(printf '%s\n' "${gaps[@]}" | sort -g | tail -1)" 0.2 " s"
echo
print_table
