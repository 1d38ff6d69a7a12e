#!/usr/bin/env bash
# Builds the differential fuzzer with clang (libFuzzer, ASan, UBSan) and runs
# it for the given number of seconds (default 60) from the seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
. scripts/need.sh
need clang++ clang
mkdir -p build/fuzz/corpus
clang++ -std=c++20 -O2 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -I. -Ifuzz \
  fuzz/checks_fuzzer.cpp checks/cpf.cpp checks/cnpj.cpp checks/scan.cpp -o build/fuzz/checks_fuzzer
# New inputs go to build/fuzz/corpus; the seeds in fuzz/corpus stay as they are.
build/fuzz/checks_fuzzer -max_total_time="$seconds" -seed=1 -print_final_stats=1 -max_len=4096 \
  build/fuzz/corpus fuzz/corpus
