#!/usr/bin/env bash
# Usage: bench/appending_writer.sh RUNS COMMAND...
# Another program appends to a file while it is cleaned in place, again and again: a writer
# opens the file (about 730 KB), appends one numbered line and closes it, every 2 ms, while
# COMMAND FILE runs RUNS times (e.g. build/src/cli/lotmend-clean -q -i). Prints how many
# lines the writer appended, how many the file still holds, and how many runs failed. Works
# in a scratch folder of the system's temporary folder.
set -u
runs=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk 'BEGIN { for (i = 1; i <= 15000; i++)
    printf "D00,%d,1,\r\nB01,1,P%d,\r\nB01,1,P%d,\r\nD99,\r\n", i, i, i }' > "$work/f.sim"
python3 - "$work/f.sim" "$work/stop" > "$work/written" <<'PY' &
import os, sys, time
path, stop = sys.argv[1], sys.argv[2]
n = 0
while not os.path.exists(stop):
    fd = os.open(path, os.O_WRONLY | os.O_APPEND)
    os.write(fd, b"A01,W%d,writer,0,0,\r\n" % n)
    os.close(fd)
    n += 1
    time.sleep(0.002)
print(n)
PY
writer=$!
failed=0
for _ in $(seq "$runs"); do "$@" "$work/f.sim" >/dev/null 2>&1 || failed=$((failed + 1)); done
touch "$work/stop"
wait "$writer"
written=$(cat "$work/written")
kept=$(grep -c ',writer,' "$work/f.sim")
echo "appended $written, kept $kept, lost $((written - kept)); runs failed: $failed of $runs"
