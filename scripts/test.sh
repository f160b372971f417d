#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once on
# today's date, once more on a fixed Saturday (Debian's faketime), so that no
# test depends on the day it runs on; then once more in the sanitizer build
# (build-san), and each fuzz target for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
(cd build && ctest --output-on-failure --parallel "$(nproc)" "$@")
echo "The same tests on Saturday 2026-12-12:"
# Only the clock is faked, not the times stat() gives: around each faked stat() the library
# takes a lock that the whole process tree shares, and the tests that kill commands at random
# moments (SIGKILL) can kill one while it holds it, after which every stat() of the run waits.
(cd build && NO_FAKE_STAT=1 faketime '2026-12-12 10:00:00' ctest --output-on-failure \
    --parallel "$(nproc)" "$@")
echo "The same tests with AddressSanitizer and UndefinedBehaviorSanitizer:"
scripts/build-san.sh
(cd build-san && ctest --output-on-failure --parallel "$(nproc)" "$@")
echo "Each fuzz target for 6 seconds:"
scripts/fuzz.sh 6
