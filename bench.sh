#!/usr/bin/env bash
# Builds and runs the benchmarks (ratios within one run, see bench/).
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
. tools/ccache-env.sh
./tools/build.sh build/bench Release -DLUMIRA_BENCH=ON
for b in build/bench/bench/*_bench; do
  [ -x "$b" ] && "$b" "$@"
done
