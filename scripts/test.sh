#!/usr/bin/env bash
# Builds dakvolm with its test-only probe extension into .venv-test and runs
# the whole test suite; extra arguments go to pytest.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/python.sh
"$python" -m venv .venv-test
.venv-test/bin/python -m pip install --quiet -r tests/requirements.txt
.venv-test/bin/python -m pip install --quiet . -C cmake.define.DAKVOLM_PROBE=ON -C build-dir=build/test
.venv-test/bin/python -m pytest "$@"
