#!/usr/bin/env bash
# build.sh <build-dir> <build-type> [extra cmake args...]
# Configures (once) and builds one build folder with Ninja.
set -euo pipefail
dir=$1; type=$2; shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@"
else
  cmake "$dir" "$@" >/dev/null
fi
cmake --build "$dir"
