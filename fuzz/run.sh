#!/usr/bin/env bash
# Builds the differential fuzzer with clang (libFuzzer, ASan, UBSan) and runs
# it for the given number of seconds (default 60) from the seed corpus,
# printing libFuzzer's closing lines.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
. scripts/need.sh
need clang++ clang
cmake -S . -B build/fuzz -DDAKVOLM_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz >/dev/null
# New inputs go to build/fuzz/corpus; the seeds in fuzz/corpus stay as they are.
mkdir -p build/fuzz/corpus
if ! build/fuzz/fuzz/checks_fuzzer -max_total_time="$seconds" -seed=1 -print_final_stats=1 -max_len=4096 \
  build/fuzz/corpus fuzz/corpus >build/fuzz/log 2>&1; then
  cat build/fuzz/log
  exit 1
fi
grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb|INFO: seed corpus)' build/fuzz/log
