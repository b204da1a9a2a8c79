# Sourced by test.sh and tools/measure-build.sh: the stages of the full
# test run, each a function, in the order test.sh runs them. The build
# folders live under $LUMIRA_BUILD_ROOT (default build/).
LUMIRA_BUILD_ROOT=${LUMIRA_BUILD_ROOT:-build}
LUMIRA_JOBS=${LUMIRA_JOBS:-$(nproc)}
LUMIRA_STAGES=(build_test run_test build_sanitize run_sanitize fuzz build_tsan run_tsan)

# The steps test.sh takes: "a+b" runs stage a and, beside it at a lower
# priority, stage b, which fills the cores a leaves idle (tests wait on the
# display, on timers and on one another; a build always has work).
LUMIRA_STEPS=(build_test run_test+build_sanitize run_sanitize+build_tsan fuzz run_tsan)

# Runs one step; the second stage's output follows the first's. Both are
# waited for, whichever fails.
run_step() {
  local first=${1%%+*} second=""
  [[ $1 == *+* ]] && second=${1#*+}
  if [ -z "$second" ]; then
    "stage_$first"
    return
  fi
  local log status=0 pid
  log=$(mktemp)
  (renice -n 10 "$BASHPID" >/dev/null; "stage_$second") >"$log" 2>&1 &
  pid=$!
  "stage_$first" || status=$?
  wait "$pid" || { status=$?; echo "run_step: stage $second failed:"; }
  cat "$log"
  rm -f "$log"
  return "$status"
}

# The labels whose code runs threads; ThreadSanitizer builds and runs their
# tests only.
LUMIRA_THREADED_LABELS=(platform engine results measure settings)

# Each test program runs its tests in one process: a process per test cost
# ten times the tests' own time in the window tests (each process starts
# Qt and connects to the display), and the serial display lock made it wall
# time.
stage_build_test() {
  ./tools/build.sh "$LUMIRA_BUILD_ROOT/test" RelWithDebInfo -DLUMIRA_WERROR=ON -DLUMIRA_TEST_PER_PROGRAM=ON
}

# Without -noreset the virtual X server resets whenever its last client
# leaves, and a test program connecting during the reset fails to start.
stage_run_test() {
  xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" \
    ctest --test-dir "$LUMIRA_BUILD_ROOT/test" --output-on-failure -j "$LUMIRA_JOBS" --timeout 600
}

# One clang build of the Qt-free libraries with AddressSanitizer (leaks
# included) and UndefinedBehaviorSanitizer serves both their tests and the
# libFuzzer targets of the readers of outside bytes. Warnings are enforced
# by the first build; clang's differ.
stage_build_sanitize() {
  ./tools/build.sh "$LUMIRA_BUILD_ROOT/sanitize" RelWithDebInfo "${LUMIRA_SANITIZE_ARGS[@]}"
}
LUMIRA_SANITIZE_ARGS=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g -DNDEBUG" -DLUMIRA_WERROR=OFF
  -DLUMIRA_CORE_ONLY=ON -DLUMIRA_FUZZ=ON -DLUMIRA_SANITIZE=address -DLUMIRA_TEST_PER_PROGRAM=ON)

stage_run_sanitize() {
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$LUMIRA_BUILD_ROOT/sanitize" --output-on-failure -j "$LUMIRA_JOBS" --timeout 900
}

# Each file-reader fuzzer briefly, side by side; a crash fails the run.
stage_fuzz() {
  LUMIRA_FUZZ_DIR="$LUMIRA_BUILD_ROOT/sanitize" LUMIRA_FUZZ_PARALLEL=$LUMIRA_JOBS ./tools/run-fuzzers.sh
}

# GCC 12 raises false array-bounds warnings in some sanitizer-instrumented
# standard code. -O1 compiles the core libraries a quarter faster than -O2,
# and the threaded tests run for a minute either way.
stage_build_tsan() {
  local targets=("${LUMIRA_THREADED_LABELS[@]/#/lumira_tests_}")
  ./tools/build.sh "$LUMIRA_BUILD_ROOT/tsan" RelWithDebInfo -DLUMIRA_WERROR=OFF -DLUMIRA_CORE_ONLY=ON \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g -DNDEBUG" \
    -DLUMIRA_SANITIZE=thread -DLUMIRA_TEST_PER_PROGRAM=ON -- --target "${targets[@]}"
}

stage_run_tsan() {
  local labels
  labels=$(IFS='|'; echo "${LUMIRA_THREADED_LABELS[*]}")
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest --test-dir "$LUMIRA_BUILD_ROOT/tsan" --output-on-failure -j "$LUMIRA_JOBS" --timeout 900 -L "$labels"
}
