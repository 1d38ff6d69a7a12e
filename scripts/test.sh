#!/usr/bin/env bash
# Builds dakvolm with its test-only probe extension into .venv-test-X.Y and runs
# the whole test suite; extra arguments go to pytest. PYTHON_VERSION=3.13
# chooses another interpreter.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/python.sh
. scripts/need.sh
# The Spark examples need a Java runtime: installed where we may, else they skip.
want java default-jre-headless
# The PostgreSQL extension's tests build it and start a server of their own.
want_postgres
install_test_env
"$venv_python" -m pytest "$@"
