#!/usr/bin/env bash
# The sanitizer build in build-san: clang with AddressSanitizer and UndefinedBehaviorSanitizer,
# the tests and the libFuzzer targets. Builds the targets given, or everything.
set -euo pipefail
cd "$(dirname "$0")/.."
# -O1 with line tables only: quick to build, still fast to run, and every report names its line.
CC=clang CXX=clang++ cmake -S . -B build-san -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
  -DQUILLMARK_SANITIZE=ON -DQUILLMARK_FUZZ=ON -DQUILLMARK_BENCH=OFF > /dev/null
if [ $# -gt 0 ]; then
  cmake --build build-san --parallel "$(nproc)" --target "$@"
else
  cmake --build build-san --parallel "$(nproc)"
fi
