#!/usr/bin/env bash
# Cross-builds the fuzz harness for aarch64 (the NEON filter) with a plain
# random driver and runs it under qemu. Installs the cross compiler and qemu
# through apt-get when they are missing and we are root.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v aarch64-linux-gnu-g++ >/dev/null || ! command -v qemu-aarch64 >/dev/null; then
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq g++-aarch64-linux-gnu qemu-user >/dev/null
  else
    echo "fuzz/run-aarch64.sh needs aarch64-linux-gnu-g++ and qemu-aarch64" >&2
    exit 1
  fi
fi
mkdir -p build/fuzz
aarch64-linux-gnu-g++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -I. -Ifuzz -static \
  fuzz/random_driver.cpp fuzz/checks_fuzzer.cpp checks/cpf.cpp checks/cnpj.cpp checks/scan.cpp \
  -o build/fuzz/checks_aarch64
qemu-aarch64 build/fuzz/checks_aarch64 fuzz/corpus/*
