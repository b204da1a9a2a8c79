#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the core and GUI
# tests (GUI ones under a virtual X server), then the Qt-free libraries
# again under AddressSanitizer+UndefinedBehaviorSanitizer and, for the
# threaded code, ThreadSanitizer. The stages are in tools/test-stages.sh.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh

. tools/ccache-env.sh
. tools/test-stages.sh
for stage in "${LUMIRA_STAGES[@]}"; do
  "stage_$stage"
done
