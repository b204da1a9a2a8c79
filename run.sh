#!/usr/bin/env bash
# Installs what is missing, builds a Release, prepares the per-user data
# folder and starts the application.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
. tools/ccache-env.sh
./tools/build.sh build/release Release
if [ -x tools/prepare-data.sh ]; then ./tools/prepare-data.sh build/release; fi
exec build/release/src/mainwindow/lumira3d "$@"
