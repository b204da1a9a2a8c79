#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the core and GUI
# tests (GUI ones under a virtual X server), then the Qt-free libraries
# again under AddressSanitizer+UndefinedBehaviorSanitizer and, for the
# threaded code, ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh

. tools/ccache-env.sh
jobs=$(nproc)

./tools/build.sh build/test RelWithDebInfo -DLUMIRA_WERROR=ON
# Each GUI test is a process of its own: without -noreset the virtual X
# server resets whenever its last client leaves, and a test connecting
# during the reset fails to start. One that still fails to connect is run
# once more.
xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" \
  ctest --test-dir build/test --output-on-failure -j "$jobs" --timeout 600 --repeat until-pass:2

# Each file-reader fuzzer briefly under clang with ASan+UBSan (skipped
# without clang); a crash fails the run.
./tools/run-fuzzers.sh

./tools/build.sh build/asan Debug -DLUMIRA_WERROR=ON -DLUMIRA_CORE_ONLY=ON -DLUMIRA_SANITIZE=address
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/asan --output-on-failure -j "$jobs" --timeout 900

# Warnings are enforced by the first build; GCC 12 raises false
# array-bounds warnings in some sanitizer-instrumented standard code.
./tools/build.sh build/tsan RelWithDebInfo -DLUMIRA_WERROR=OFF -DLUMIRA_CORE_ONLY=ON -DLUMIRA_SANITIZE=thread
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build/tsan --output-on-failure -j "$jobs" --timeout 900 -L 'platform|engine|results|measure'
