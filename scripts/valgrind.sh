#!/usr/bin/env bash
# Runs a representative part of the test suite under valgrind's memcheck in
# the environment of scripts/test.sh (run that first); fails on any error.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/python.sh
if ! command -v valgrind >/dev/null; then
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq valgrind >/dev/null
  else
    echo "scripts/valgrind.sh needs valgrind" >&2
    exit 1
  fi
fi
[ $# -gt 0 ] || set -- tests/test_binding.py tests/test_scan.py tests/test_faults.py \
  tests/test_module.py tests/test_hostile.py
# Every allocation through malloc, where memcheck sees it.
PYTHONMALLOC=malloc valgrind --tool=memcheck --error-exitcode=99 --leak-check=no --track-origins=yes -q \
  --suppressions=scripts/valgrind.supp \
  ".venv-test-$version/bin/python" -m pytest -q -p no:cacheprovider "$@"
