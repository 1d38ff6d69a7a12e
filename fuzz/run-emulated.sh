#!/usr/bin/env bash
# Builds the fuzz harnesses with every x86 level compiled against the
# emulation of its instructions (as the emulated probe is) and a plain
# random driver, and runs them: the levels this processor lacks meet the
# reference too.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/python.sh
cmake -S . -B build/fuzz-emulated -DDAKVOLM_FUZZ=ON -DDAKVOLM_EMULATED=ON -DPython_EXECUTABLE="$python" \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/fuzz-emulated >/dev/null
build/fuzz-emulated/fuzz/checks_fuzzer fuzz/corpus/*
build/fuzz-emulated/fuzz/arrow_fuzzer
