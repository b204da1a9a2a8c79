#!/usr/bin/env bash
# Builds and runs the benchmarks (ratios within one run, see bench/).
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
. tools/ccache-env.sh
./tools/build.sh build/bench Release -DLUMIRA_BENCH=ON
for b in build/bench/bench/*_bench; do
  case "$b" in
    */gui_*) ;;  # needs a display: below
    *) [ -x "$b" ] && "$b" "$@" ;;
  esac
done
# The program's own window, on a virtual display.
for b in build/bench/bench/gui_*_bench; do
  [ -x "$b" ] || continue
  xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" "$b"
done
