#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the core and GUI
# tests (GUI ones under a virtual X server), then the Qt-free libraries
# again under AddressSanitizer+UndefinedBehaviorSanitizer and, for the
# threaded code, ThreadSanitizer. The stages and the steps that run them
# (two side by side where one leaves cores idle) are in tools/test-stages.sh.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh

. tools/ccache-env.sh
. tools/test-stages.sh
for step in "${LUMIRA_STEPS[@]}"; do
  run_step "$step"
done
