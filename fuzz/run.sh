#!/usr/bin/env bash
# Builds the fuzzers with clang (libFuzzer, ASan, UBSan) and runs each for
# the given number of seconds (default 60): the checks against the reference
# from the seed corpus, then the reading of Arrow arrays; prints libFuzzer's
# closing lines.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
. scripts/need.sh
need clang++ clang
cmake -S . -B build/fuzz -DDAKVOLM_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz >/dev/null
# Each fuzzer in turn; new inputs go to build/fuzz/<name>-corpus, and the
# seeds in fuzz/corpus (texts, for the checks) stay as they are.
run() {
  local name=$1
  shift
  mkdir -p "build/fuzz/$name-corpus"
  echo "$name:"
  if ! "build/fuzz/fuzz/$name" -max_total_time="$seconds" -seed=1 -print_final_stats=1 -max_len=4096 \
    "build/fuzz/$name-corpus" "$@" >"build/fuzz/$name.log" 2>&1; then
    cat "build/fuzz/$name.log"
    exit 1
  fi
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb|INFO: seed corpus)' "build/fuzz/$name.log"
}
run checks_fuzzer fuzz/corpus
run arrow_fuzzer
