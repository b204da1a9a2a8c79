#!/usr/bin/env bash
# trace.sh <release-build> <out-dir> [limit-ms]
# The interface thread's waits while the program starts, opens the "Demo
# Hall" template through File > Open Template and renders with the Render
# button, in a fresh home with the demo library, under xvfb-run (run it as
# root or with perf allowed to trace the system: perf_event_paranoid <= 1).
# perf records each switch of the interface thread with its call graph;
# waits.py prints the waits over the limit (default 16 ms) with their
# stacks, leaving out the event loop's sleeps in poll() and preemptions.
# The clicks are at the places of the menu and button in a 1600x1000 screen
# without a window manager. Give the machine's load (uptime) with figures.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
limit=${3:-16}

if [ -z "${LUMIRA_TRACE_INSIDE:-}" ]; then
  cc -shared -fPIC -O2 -o "$out/stop_at_start.so" "$here/stop_at_start.c"
  LUMIRA_TRACE_INSIDE=1 xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$1" "$2" "$limit"
  pid=$(cat "$out/pid")
  perf script -i "$out/perf.data" --show-lost-events -F comm,tid,time,event,trace,ip,sym,dso 2>/dev/null >"$out/script.txt"
  python3 "$here/waits.py" "$pid" "$limit" 40 <"$out/script.txt" | tee "$out/waits.txt"
  exit 0
fi

HOME=$(mktemp -d)
export HOME
trap 'rm -rf "$HOME"' EXIT
"$here/../prepare-data.sh" "$build" >/dev/null
LD_PRELOAD="$out/stop_at_start.so" "$build/src/mainwindow/lumira3d" & pid=$!
echo "$pid" >"$out/pid"
sleep 0.5
perf record -q -a -e sched:sched_switch --filter "prev_pid == $pid || next_pid == $pid" \
  -e sched:sched_waking --filter "pid == $pid" --call-graph dwarf,65528 -m 4096 -o "$out/perf.data" \
  2>"$out/perf-record.log" & perf_pid=$!
sleep 2
kill -CONT "$pid"
xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
sleep 8
xdotool mousemove 20 8 click 1; sleep 1.5        # File
xdotool mousemove 78 95 click 1; sleep 4         # Open Template
xdotool type --delay 20 "Demo Hall.L3DPrj"; xdotool key Return; sleep 10
xdotool mousemove 60 241; sleep 1; xdotool click 1; sleep 25   # Render
[ -n "${LUMIRA_TRACE_SHOT:-}" ] && import -window root "$out/rendered.png"
kill -INT "$perf_pid"; wait "$perf_pid" || true
kill "$pid"; wait "$pid" 2>/dev/null || true
