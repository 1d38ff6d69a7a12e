#!/usr/bin/env bash
# Runs a representative part of the test suite under valgrind's memcheck, in
# an environment of its own, .venv-valgrind-X.Y (made or brought up to date
# here), so that it runs beside the suites; fails on any error.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/python.sh
. scripts/need.sh
need valgrind valgrind
install_into ".venv-valgrind-$version" "--group test" -C cmake.define.DAKVOLM_PROBE=ON \
  -C "build-dir=build/valgrind-$version"
[ $# -gt 0 ] || set -- tests/test_binding.py tests/test_scan.py tests/test_faults.py \
  tests/test_module.py tests/test_hostile.py
# Every allocation through malloc, where memcheck sees it.
PYTHONMALLOC=malloc valgrind --tool=memcheck --error-exitcode=99 --leak-check=no --track-origins=yes -q \
  --suppressions=scripts/valgrind.supp \
  "$venv_python" -m pytest -q -p no:cacheprovider "$@"
