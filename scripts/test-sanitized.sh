#!/usr/bin/env bash
# Builds dakvolm and its probe with AddressSanitizer and UndefinedBehaviorSanitizer
# into .venv-asan-$version and runs the whole test suite under them; arguments go to pytest.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/python.sh
install_into ".venv-asan-$version" "--group all" -C cmake.define.DAKVOLM_PROBE=ON \
  -C cmake.define.DAKVOLM_SANITIZE=ON -C cmake.build-type=Debug -C "build-dir=build/asan-$version"
# The interpreter itself is not instrumented: the runtime goes first (and
# the C++ runtime with it, which the interpreter does not load), every
# allocation goes through malloc where ASan sees it, and the interpreter's own
# leaks at exit are not ours to report. A test that asks for an impossible
# allocation gets NULL back, as it would without ASan.
export LD_PRELOAD="$(${CXX:-c++} -print-file-name=libasan.so) $(${CXX:-c++} -print-file-name=libstdc++.so.6)"
export ASAN_OPTIONS=detect_leaks=0:halt_on_error=1:allocator_may_return_null=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export PYTHONMALLOC=malloc
# Capturing at the Python level keeps file descriptor 2 free, so that a
# sanitizer report that ends the process is seen.
# The JVM that Spark's examples start inherits the preloaded runtime, which
# it does not survive: they run in the other suites. The type checkers' tests
# run no native code of ours and are slow under the runtime: the other suites
# run them too. So are the command line's, each a process of its own, whose
# calls into the modules are the columns tests' own, and the reasons of a
# million rows, whose paths the smaller columns of the reasons' tests take.
# The PostgreSQL extension runs in its server, which the runtime, inherited,
# would fill with reports of PostgreSQL's own: the other suites test it. The
# differential against the peers is a million Python values an identifier,
# slow with every allocation through the runtime, and takes no path the
# identifiers' own tests do not: the other suites run it.
"$venv_python" -m pytest --capture=sys -m "not jvm" --ignore=tests/test_typing.py --ignore=tests/test_command.py \
  --ignore=tests/test_postgres.py --ignore=tests/test_peers.py \
  -k "not a_million_rows" "$@"
