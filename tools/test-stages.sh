# Sourced by test.sh and tools/measure-build.sh: the stages of the full
# test run, each a function, in the order test.sh runs them. The build
# folders live under $LUMIRA_BUILD_ROOT (default build/).
LUMIRA_BUILD_ROOT=${LUMIRA_BUILD_ROOT:-build}
LUMIRA_JOBS=${LUMIRA_JOBS:-$(nproc)}
LUMIRA_STAGES=(build_test run_test fuzz build_asan run_asan build_tsan run_tsan)

stage_build_test() {
  ./tools/build.sh "$LUMIRA_BUILD_ROOT/test" RelWithDebInfo -DLUMIRA_WERROR=ON
}

# Each GUI test is a process of its own: without -noreset the virtual X
# server resets whenever its last client leaves, and a test connecting
# during the reset fails to start. One that still fails to connect is run
# once more.
stage_run_test() {
  xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" \
    ctest --test-dir "$LUMIRA_BUILD_ROOT/test" --output-on-failure -j "$LUMIRA_JOBS" --timeout 600 --repeat until-pass:2
}

# Each file-reader fuzzer briefly under clang with ASan+UBSan (skipped
# without clang); a crash fails the run.
stage_fuzz() {
  LUMIRA_FUZZ_DIR="$LUMIRA_BUILD_ROOT/fuzz" ./tools/run-fuzzers.sh
}

stage_build_asan() {
  ./tools/build.sh "$LUMIRA_BUILD_ROOT/asan" Debug -DLUMIRA_WERROR=ON -DLUMIRA_CORE_ONLY=ON -DLUMIRA_SANITIZE=address
}

stage_run_asan() {
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$LUMIRA_BUILD_ROOT/asan" --output-on-failure -j "$LUMIRA_JOBS" --timeout 900
}

# Warnings are enforced by the first build; GCC 12 raises false
# array-bounds warnings in some sanitizer-instrumented standard code.
stage_build_tsan() {
  ./tools/build.sh "$LUMIRA_BUILD_ROOT/tsan" RelWithDebInfo -DLUMIRA_WERROR=OFF -DLUMIRA_CORE_ONLY=ON -DLUMIRA_SANITIZE=thread
}

stage_run_tsan() {
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest --test-dir "$LUMIRA_BUILD_ROOT/tsan" --output-on-failure -j "$LUMIRA_JOBS" --timeout 900 -L 'platform|engine|results|measure'
}
