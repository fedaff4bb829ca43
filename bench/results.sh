# shellcheck shell=bash
# Sourced by the benchmark scripts: medians, ratios, and the table of results beside their
# targets with PASS or FAIL.

# The median of the numbers on standard input, separated by spaces or lines.
median() {
    tr ' ' '\n' | grep . | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

declare -A table  # row number -> its lines
failures=0 targets=0

# result ROW MEASURE SHAPE VALUE TARGET [UNIT]: one line of the table; a VALUE passes when it
# is a number of at most TARGET; TARGET "-" is a figure shown for information, with no target.
result() {
    local verdict=info target=- line
    if [ "$5" != - ]; then
        targets=$((targets + 1)) target="<= $5${6:-}" verdict=PASS
        if ! awk -v v="$4" -v t="$5" 'BEGIN { exit !(v ~ /^-?[0-9.]+$/ && v + 0 <= t + 0) }'; then
            verdict=FAIL failures=$((failures + 1))
        fi
    fi
    printf -v line '%-4s %-47s %-16s %9s %-10s %s\n' "$1" "$2" "$3" "$4${6:-}" "$target" "$verdict"
    table[$1]+=$line
}

print_table() {
    local row
    printf '%-4s %-47s %-16s %9s %-10s %s\n' row measure shape value target result
    for row in $(printf '%s\n' "${!table[@]}" | sort -n); do printf '%s' "${table[$row]}"; done
    echo "Failing rows: $failures of $targets with a target"
}
