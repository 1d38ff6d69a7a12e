#!/usr/bin/env bash
# Cross-builds the fuzz harness for aarch64 (the NEON filter) with a plain
# random driver and runs it under qemu.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/need.sh
need aarch64-linux-gnu-g++ g++-aarch64-linux-gnu
need qemu-aarch64 qemu-user
mkdir -p build/fuzz
aarch64-linux-gnu-g++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -I. -Ifuzz -static \
  fuzz/random_driver.cpp fuzz/checks_fuzzer.cpp checks/cpf.cpp checks/cnpj.cpp checks/scan.cpp \
  -o build/fuzz/checks_aarch64
qemu-aarch64 build/fuzz/checks_aarch64 fuzz/corpus/*
