#!/usr/bin/env bash
# Builds and runs the benchmarks (ratios within one run, see bench/).
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
. tools/ccache-env.sh
./tools/build.sh build/bench Release -DLUMIRA_BENCH=ON
# The benches that open the program's own window (gui_*, open_bench, command_bench
# and frame_wait_bench) run on a virtual display.
for b in build/bench/bench/*_bench; do
  [ -x "$b" ] || continue
  case "$b" in
    */gui_*|*/open_bench|*/command_bench|*/frame_wait_bench) xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" "$b" ;;
    *) "$b" "$@" ;;
  esac
done
