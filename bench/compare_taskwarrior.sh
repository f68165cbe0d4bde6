#!/bin/sh
# Times a whole headless run of Varnock over 10,000 tasks against Debian's taskwarrior
# listing 10,000 tasks of its own. Not part of CI: it installs taskwarrior when missing.
# Usage: bench/compare_taskwarrior.sh BUILD_DIR [RUNS]
set -eu
build=$(cd "${1:?usage: compare_taskwarrior.sh BUILD_DIR [RUNS]}" && pwd)
runs=${2:-5}
count=10000
work=$(mktemp -d /tmp/varnock-compare-XXXXXX)
trap 'rm -rf "$work"' EXIT

if ! command -v task >/dev/null 2>&1; then
    apt-get update >/dev/null && apt-get install -y taskwarrior >/dev/null
fi

# Varnock's device, made by the task list benchmark's own set-up.
TASKLIST_BENCH_DEVICES="$work" VARNOCK_BIN_DIR="$build/bin" \
    "$build/bench/tasklist_bench" --benchmark_filter='BM_Resort/' >/dev/null 2>&1
device="$work/tasks-$count"

# The same number of tasks for taskwarrior, imported at once.
export TASKDATA="$work/taskdata" TASKRC="$work/taskrc"
mkdir -p "$TASKDATA"
printf 'data.location=%s\nconfirmation=off\nverbose=nothing\ngc=off\n' "$TASKDATA" >"$TASKRC"
awk -v n="$count" 'BEGIN {
    printf "[";
    for (i = 0; i < n; i++)
        printf "%s{\"description\":\"Task item %d\",\"status\":\"pending\",\"entry\":\"20261201T000000Z\",\"due\":\"2026%02d%02dT000000Z\"}",
            (i ? "," : ""), i, 1 + i % 12, 1 + int(i / 12) % 28;
    print "]" }' >"$work/tasks.json"
task import "$work/tasks.json" >/dev/null 2>&1

# Elapsed and processor seconds of one run (the machine may be shared: the processor time
# is the steadier figure).
seconds() {
    /usr/bin/time -f '%e s elapsed, %U+%S s processor, %M KB peak' -o "$work/time" "$@" >/dev/null 2>&1
    cat "$work/time"
}

export HANDHELD_CLOCK=2026-12-16T09:00:00
for i in $(seq "$runs"); do
    v=$(seconds "$build/bin/varnock" --headless --device "$device")
    t=$(seconds task limit:$((count + 1)) list)
    echo "run $i: varnock $v; taskwarrior $t"
done
