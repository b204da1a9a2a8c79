#!/usr/bin/env bash
# build.sh <build-dir> <build-type> [extra cmake args...] [-- build args...]
# Configures (once) and builds one build folder with Ninja; arguments after
# -- go to the build (e.g. --target <name>).
set -euo pipefail
dir=$1; type=$2; shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
cmake_args=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do cmake_args+=("$1"); shift; done
[ $# -gt 0 ] && shift
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${cmake_args[@]}"
else
  cmake "$dir" "${cmake_args[@]}" >/dev/null
fi
cmake --build "$dir" "$@"
