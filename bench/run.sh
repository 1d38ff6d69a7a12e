#!/usr/bin/env bash
# Sets up .venv-bench-X.Y (dakvolm with its probe, the peers, the data frame
# libraries, matplotlib), builds the malloc counter, and runs the benchmarks,
# each a module of the package bench, from the project's root:
# bench/run.py for single calls, bench/columns.py for columns, bench/explain.py
# for the reasons against the answers, bench/levels.py
# for each instruction-set level, bench/check.py for the command line,
# bench/duckdb_sql.py for the DuckDB extension, bench/postgres_sql.py for the
# PostgreSQL one (in a server of its own), bench/clean.py for the cleaning
# functions on every surface, bench/identifiers.py for the identifiers beyond
# the CPF and the CNPJ against a CPF column and the peers;
# arguments go to each (--quick).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/python.sh
install_into ".venv-bench-$version" "-r bench/requirements.txt" -C cmake.define.DAKVOLM_PROBE=ON -C "build-dir=build/bench-$version"
mkdir -p build
cc -O2 -shared -fPIC -o build/malloc_count.so bench/malloc_count.c -ldl
"$venv_python" -m bench.run "$@"
"$venv_python" -m bench.columns "$@"
"$venv_python" -m bench.explain "$@"
"$venv_python" -m bench.levels "$@"
"$venv_python" -m bench.check "$@"
"$venv_python" -m bench.duckdb_sql "$@"
"$venv_python" -m bench.postgres_sql "$@"
"$venv_python" -m bench.clean "$@"
"$venv_python" -m bench.identifiers "$@"
