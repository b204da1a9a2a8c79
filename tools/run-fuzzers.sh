#!/usr/bin/env bash
# run-fuzzers.sh [seconds-per-fuzzer]
# Builds the libFuzzer targets of the readers of outside bytes (the file
# library, the measurement import, the settings and identity files, typed
# numbers, the update list) with clang, ASan and UBSan (build/sanitize, the
# sanitizer build of test.sh, which runs the tests there too) and runs each one
# briefly (side by side, one per core), memory-limited, seeded with
# the byte fixtures, the demo library and the inputs saved in
# tests/files/fuzz/corpus/<target>/. A crash, leak, timeout or broken
# reader property fails the script; the input that did it is kept under
# build/sanitize/fuzz-run/artifacts/ (after the fix, copy it into the saved
# corpus so the normal build replays it for good). Without clang nothing
# runs and the script succeeds.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang++ >/dev/null 2>&1 || ! command -v clang >/dev/null 2>&1; then
  echo "run-fuzzers: clang not found; fuzzing skipped"
  exit 0
fi

# clang without its libFuzzer runtime cannot build the targets either.
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
  'extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }' >"$probe/p.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1; then
  echo "run-fuzzers: clang cannot build libFuzzer targets here; fuzzing skipped"
  exit 0
fi

seconds=${1:-${LUMIRA_FUZZ_SECONDS:-30}}
rss_mb=${LUMIRA_FUZZ_RSS_MB:-1536}
dir=${LUMIRA_FUZZ_DIR:-build/sanitize}
parallel=${LUMIRA_FUZZ_PARALLEL:-$(nproc)}
names=(dsp_block base64 model_header cabinet rigging ornament mesh
       project venue overlay system measure_files measure_text settings
       app_identity number update_list open_project)

# The sanitizer build of test.sh, which builds the fuzzers beside the tests.
if [ ! -f "$dir/build.ninja" ]; then
  . tools/test-stages.sh
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${LUMIRA_SANITIZE_ARGS[@]}"
fi
cmake --build "$dir" -j "${LUMIRA_FUZZ_JOBS:-3}" --target files_fuzz_seeds "${names[@]/#/fuzz_}"

run=$dir/fuzz-run
rm -rf "$run/seeds" "$run/artifacts" "$run/logs"
mkdir -p "$run/artifacts" "$run/logs"
"$dir/tests/files/files_fuzz_seeds" "$run/seeds"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# One fuzzer; its status goes to logs/<name>.status.
fuzz_one() {
  local name=$1 corpus=$run/corpus/$1  # grows between runs; the first folder is written
  mkdir -p "$corpus"
  local inputs=("$corpus" "$run/seeds/$name")
  local saved=tests/files/fuzz/corpus/$name
  if [ -d "$saved" ]; then inputs+=("$saved"); fi
  local status=0
  "$dir/tests/files/fuzz_$name" -max_total_time="$seconds" \
    -rss_limit_mb="$rss_mb" -malloc_limit_mb="$rss_mb" -timeout=20 \
    -artifact_prefix="$run/artifacts/$name-" -print_final_stats=1 \
    "${inputs[@]}" >"$run/logs/$name.log" 2>&1 || status=$?
  echo "$status" >"$run/logs/$name.status"
}

echo "run-fuzzers: ${#names[@]} readers, ${seconds} s each, $parallel at a time"
running=0
for name in "${names[@]}"; do
  if [ "$running" -ge "$parallel" ]; then
    wait -n
    running=$((running - 1))
  fi
  fuzz_one "$name" &
  running=$((running + 1))
done
wait

failed=()
for name in "${names[@]}"; do
  log=$run/logs/$name.log
  if [ "$(cat "$run/logs/$name.status")" != 0 ]; then
    failed+=("$name")
    echo "run-fuzzers: $name FAILED; the end of $log:"
    tail -n 40 "$log"
  else
    echo "run-fuzzers: $name $(grep -E '^stat::number_of_executed_units|^Done ' "$log" | tr '\n' ' ' || true)"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "run-fuzzers: failed: ${failed[*]} (inputs in $run/artifacts/)"
  exit 1
fi
echo "run-fuzzers: all ${#names[@]} readers passed"
