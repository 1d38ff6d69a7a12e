#!/usr/bin/env bash
# Cross-builds the fuzz harnesses for aarch64 (the NEON filter and its
# scans) with a plain random driver and runs them under qemu.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/need.sh
need aarch64-linux-gnu-g++ g++-aarch64-linux-gnu
need qemu-aarch64 qemu-user
cmake -S . -B build/fuzz-aarch64 -DDAKVOLM_FUZZ=ON -DCMAKE_TOOLCHAIN_FILE=fuzz/aarch64.cmake \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/fuzz-aarch64 >/dev/null
qemu-aarch64 build/fuzz-aarch64/fuzz/checks_fuzzer fuzz/corpus/*
qemu-aarch64 build/fuzz-aarch64/fuzz/arrow_fuzzer
