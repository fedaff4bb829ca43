#!/usr/bin/env bash
# How long Chromium takes to open and draw the page of lotmend-clean --html for a generated
# survey of about 10,000 parcels, against the same for the page of the test fixture's survey
# of three parcels, measured in the same run: the median of REPETITIONS runs each,
# interleaved.
#
#   bench/report_page.sh BUILD_DIR [SIZE_MIB] [REPETITIONS]
#
# SIZE_MIB (default 2) sizes the generated file: 2 MiB of the classic shape holds about
# 10,000 parcels. Prints the parcels, the page's size, both medians and their ratio.
set -euo pipefail
build=$(cd "$1" && pwd)
size=${2:-2}
reps=${3:-3}
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "$build/report-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

"$build/bench/generate_sima" "$work/large.sim" "$size" >/dev/null
"$build/src/cli/lotmend-clean" -q --check --html="$work/large.html" "$work/large.sim" >/dev/null || true
"$build/src/cli/lotmend-clean" -q --check --html="$work/small.html" \
    "$top/tests/cleaning/fixtures/survey.sim" >/dev/null || true

# Seconds for one browser to start with a fresh profile, open the page, lay it out, draw it
# and write the picture.
seconds() {
    local start end
    start=$(date +%s.%N)
    "$top/scripts/headless-chromium.sh" "$work/profile" --window-size=1000,1400 \
        --screenshot="$work/shot.png" "file://$1" >/dev/null 2>&1
    end=$(date +%s.%N)
    echo "$end - $start" | bc
}
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
large=() small=()
for _ in $(seq "$reps"); do
    small+=("$(seconds "$work/small.html")")
    large+=("$(seconds "$work/large.html")")
done
parcels=$(grep -c '^D00' "$work/large.sim")
echo "parcels: $parcels; page: $(($(stat -c %s "$work/large.html") / 1024)) KiB"
echo "3 parcels' page: $(median "${small[@]}") s; $parcels parcels' page: $(median "${large[@]}") s"
echo "ratio: $(echo "scale=2; $(median "${large[@]}") / $(median "${small[@]}")" | bc)"
