#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once on
# today's date, once more on a fixed Saturday (Debian's faketime), so that no
# test depends on the day it runs on.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
cd build
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure --parallel "$(nproc)" "$@"
echo "The same tests on Saturday 2026-12-12:"
faketime '2026-12-12 10:00:00' ctest --output-on-failure --parallel "$(nproc)" "$@"
