#!/usr/bin/env bash
# Usage: cli_signals.sh LOTMEND_CLEAN [RUNNER]
# A run ended by a signal leaves the previous output as it was and no temporary file, and
# ends as the signal ends a process (status 128 + its number). Until then its temporary
# file is readable by its owner only.
#
# RUNNER runs a program built for another system: Wine turns SIGINT into Ctrl+C for a
# Windows program, and ends it with status 0 as it does without Lotmend's handler; the other
# signals and the file modes are Linux's own and are left out there.
set -u
clean=$1 runner=${2-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/checks.sh"

# A log far larger than a pipe holds: 40,000 parcels, one log line each.
awk 'BEGIN { for (i = 1; i <= 40000; i++)
    printf "D00,%d,101-%d,1,\r\nB01,1,P1,\r\nB01,2,P2,\r\nB01,1,P1,\r\nD99,\r\n", i, i }' \
    > "$work/big.sim"
mkdir "$work/out"
mkfifo "$work/log"
printf 'D00,1,101-1,1,\r\nB01,1,P1,\r\nB01,2,P2,\r\nB01,1,P1,\r\nD99,\r\n' > "$work/small.sim"

# Starts a run whose log goes to a pipe that is never read: it stops mid-way, its output
# half written, once the pipe is full. The signals are set to their default actions, which a
# shell's background job would otherwise ignore.
start_stalled_run() {
    exec 3<>"$work/log"
    env --default-signal $runner "$clean" --force "$work/big.sim" "$work/out/out.sim" \
        >"$work/log" 2>/dev/null &
    pid=$!
}

# Waits until the run's temporary file exists, and names it.
temporary() {
    local found
    for _ in $(seq 1000); do
        found=$(find "$work/out" -name '.out.sim.lotmend-*')
        [ -n "$found" ] && { echo "$found"; return; }
        kill -0 "$pid" 2>/dev/null || return
        sleep 0.01
    done
}

if [ -n "$runner" ]; then
    printf 'previous\r\n' > "$work/out/out.sim"
    start_stalled_run
    temp=$(temporary)
    check "Ctrl+C: temporary file made" 1 "$([ -n "$temp" ] && echo 1)"
    kill -s INT "$pid"
    wait "$pid"
    exec 3<&-
    check "Ctrl+C: previous output kept" "previous" "$(tr -d '\r' < "$work/out/out.sim")"
    check "Ctrl+C: nothing else left" "out.sim" "$(ls -A "$work/out")"
    finish
fi

# Every signal whose default action ends a process and that can be caught: from users and
# sessions, timers and limits, the faults and the real-time signals. Those that dump a core
# leave none here.
ulimit -c 0
ending_signals="HUP INT QUIT ILL TRAP ABRT BUS FPE USR1 SEGV USR2 PIPE ALRM TERM STKFLT XCPU XFSZ
    VTALRM PROF IO PWR SYS $(seq -f 'RTMIN+%g' 0 $(($(kill -l RTMAX) - $(kill -l RTMIN))))"
for signal in $ending_signals; do
    rm -f "$work/out"/.out.sim.lotmend-*  # what a failed case left
    printf 'previous\r\n' > "$work/out/out.sim"
    chmod 644 "$work/out/out.sim"
    start_stalled_run
    temp=$(temporary)
    check "$signal: temporary file made" 1 "$([ -n "$temp" ] && echo 1)"
    check "$signal: temporary file private" 600 "$(stat -c %a "$temp" 2>&1)"
    kill -s "$signal" "$pid"
    wait "$pid" 2>/dev/null; status=$?
    exec 3<&-
    check "$signal: status" $((128 + $(kill -l "$signal"))) "$status"
    check "$signal: previous output kept" "previous" "$(tr -d '\r' < "$work/out/out.sim")"
    check "$signal: nothing else left" "out.sim" "$(ls -A "$work/out")"
done

# A batch in place ended by each of them while the cleaned copies of its first files wait for
# the others (the run waits for a pipe in its list): no temporary file is left, and every
# file is as it was.
mkdir -p "$work/many"
for i in $(seq 100 199); do cp "$work/small.sim" "$work/many/$i.sim"; done
for signal in $ending_signals; do
    rm -f "$work/many"/.*lotmend* "$work/many/late.sim" && mkfifo "$work/many/late.sim"
    env --default-signal "$clean" -q -i "$work/many"/1[0-4]?.sim "$work/many/late.sim" \
        "$work/many"/1[5-9]?.sim &
    pid=$!
    for _ in $(seq 1000); do
        [ "$(find "$work/many" -name '.*.lotmend-*' | wc -l)" -ge 50 ] && break
        sleep 0.01
    done
    kill -s "$signal" "$pid"
    wait "$pid" 2>/dev/null; status=$?
    check "batch, $signal: status" $((128 + $(kill -l "$signal"))) "$status"
    check "batch, $signal: no temporary left" "" "$(find "$work/many" -name '.*lotmend*')"
    check "batch, $signal: every file as it was" "" \
        "$(for f in "$work/many"/1*.sim; do cmp -s "$f" "$work/small.sim" || echo "$f"; done)"
done

# A batch ended while its later files are still read (one waits for a pipe given as a file):
# every temporary file goes, those of the files already written and waiting for the disk
# together included; none of them was put in place.
mkdir -p "$work/batch/out"
for i in 1 2 3 4 6; do cp "$work/big.sim" "$work/batch/$i.sim"; done
mkfifo "$work/batch/5-late.sim"
env --default-signal=INT,TERM,HUP,PIPE "$clean" -q -o "$work/batch/out" "$work/batch"/[1-6]*.sim &
pid=$!
for _ in $(seq 1000); do
    [ -n "$(find "$work/batch/out" -name '.4.sim.lotmend-*')" ] && break
    sleep 0.01
done
check "batch, TERM: four files written" 4 "$(find "$work/batch/out" -name '.*.lotmend-*' | wc -l)"
kill -s TERM "$pid"
wait "$pid"; status=$?
check "batch, TERM: status" $((128 + $(kill -l TERM))) "$status"
check "batch, TERM: nothing left" "" "$(ls -A "$work/batch/out")"

# A quiet batch in place ended after its first files were put in place, the later ones still
# waiting for the disk: standard error names the files replaced, and only those.
mkdir -p "$work/placed"
for i in $(seq -w 1 300); do printf 'D00,1,x,1,\r\nB01,1,P1,\r\nB01,1,P1,\r\nD99,\r\n' > "$work/placed/f$i.sim"; done
printf 'D00,1,x,1,\r\nB01,1,P1,\r\nD99,\r\n' > "$work/placed.cleaned"
cp "$work/placed/f300.sim" "$work/placed.orig"
mkfifo "$work/placed/z-late.sim"
env --default-signal=INT,TERM,HUP,PIPE "$clean" -q -i "$work/placed"/*.sim 2>"$work/placed.err" &
pid=$!
for _ in $(seq 1000); do
    [ -n "$(find "$work/placed" -name '.f300.sim.lotmend-*')" ] && break
    sleep 0.01
done
kill -s TERM "$pid"
wait "$pid"; status=$?
check "batch in place, TERM: status" $((128 + $(kill -l TERM))) "$status"
replaced=$(cd "$work/placed" && for f in f*.sim; do cmp -s "$f" "$work/placed.cleaned" && echo "  $work/placed/$f"; done)
check "batch in place, TERM: some files replaced" 1 "$([ -n "$replaced" ] && echo 1)"
check "batch in place, TERM: the last file kept" "" "$(cmp "$work/placed.orig" "$work/placed/f300.sim" 2>&1)"
check "batch in place, TERM: the files replaced told" \
    "lotmend-clean: ended by a signal; these files had been cleaned and put in place:
$replaced" "$(cat "$work/placed.err")"

# A log written to a pipe whose reader has gone.
printf 'previous\r\n' > "$work/out/out.sim"
env --default-signal=PIPE "$clean" "$work/big.sim" "$work/out/out.sim" 2>/dev/null | true
check "PIPE: status" $((128 + $(kill -l PIPE))) "${PIPESTATUS[0]}"
check "PIPE: previous output kept" "previous" "$(tr -d '\r' < "$work/out/out.sim")"
check "PIPE: nothing else left" "out.sim" "$(ls -A "$work/out")"

# Signals ignored when the run started stay ignored: the run completes. (Not SIGSEGV, SIGBUS
# or SIGFPE: the sanitizers' runtime takes those over before the program starts.)
for signal in HUP TERM TRAP RTMIN+1; do
    printf 'previous\r\n' > "$work/out/out.sim"
    exec 3<>"$work/log"
    (trap '' "$signal"; exec "$clean" "$work/big.sim" "$work/out/out.sim" >"$work/log" 2>/dev/null) &
    pid=$!
    temp=$(temporary)
    kill -s "$signal" "$pid"
    timeout 60 cat <&3 >/dev/null 2>&1 &  # a reader that never outlives the test
    reader=$!
    wait "$pid"; status=$?
    kill "$reader"; exec 3<&-
    check "ignored $signal: status" 0 "$status"
    check "ignored $signal: output written" "D00,1,101-1,1," "$(head -1 "$work/out/out.sim" | tr -d '\r')"
    check "ignored $signal: nothing else left" "out.sim" "$(ls -A "$work/out")"
done

finish
