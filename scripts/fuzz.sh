#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, with AddressSanitizer and UndefinedBehaviorSanitizer) in
# build-san and runs each for SECONDS (default 60) on the seed corpus in fuzz/corpus. New inputs
# go to build-san/fuzz-korpus, findings (crash-*, leak-*, timeout-*) to build-san/fuzz-funde;
# the script fails when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
sekunden="${1:-60}"
scripts/install-deps.sh
scripts/build-san.sh fuzz_alle
funde=build-san/fuzz-funde
mkdir -p "$funde"
fehler=0
for saat in fuzz/corpus/*/; do
  name=$(basename "$saat")
  korpus=build-san/fuzz-korpus/$name
  mkdir -p "$korpus"
  echo "fuzz_$name: $sekunden s"
  if ! ASAN_OPTIONS=detect_leaks=1 build-san/bin/fuzz_"$name" -max_total_time="$sekunden" \
      -timeout=20 -rss_limit_mb=2048 -print_final_stats=0 -artifact_prefix="$funde/$name-" \
      "$korpus" "$saat" > "build-san/fuzz-$name.log" 2>&1; then
    echo "fuzz_$name found a fault: see build-san/fuzz-$name.log and $funde"
    fehler=1
  fi
done
exit "$fehler"
