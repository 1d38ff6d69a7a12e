#!/usr/bin/env bash
# The whole test suite against the newest releases of everything it
# installs, for bringing constraints.txt up to date on purpose (CI runs
# against the pins, never this): resolves every environment's requirements
# anew, says which versions changed against the pins, writes them as
# build/newest/constraints.txt, then builds and tests in .venv-newest-X.Y
# with them. Extra arguments go to pytest. A green run's file may replace
# constraints.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
constraints=''
. scripts/python.sh
. scripts/need.sh
want java default-jre-headless
want_postgres
work=build/newest
rm -rf "$work" ".venv-newest-$version" && mkdir -p "$work"
"$python" -m venv "$work/resolver"
"$work/resolver/bin/python" -m pip install --quiet --upgrade pip
# What every environment of the scripts installs: the suites' groups, the
# package check's, the benchmarks' and the build's own.
# shellcheck disable=SC2046  # the build's requirements, one word each
"$work/resolver/bin/python" -m pip install --quiet --dry-run --ignore-installed --report "$work/report.json" \
  --group all --group package -r bench/requirements.txt pip $("$python" scripts/project.py build)
"$python" - "$work/report.json" constraints.txt "$work/constraints.txt" <<'PY'
import json, re, sys
report, pinned_file, written = sys.argv[1:]
key = lambda name: re.sub(r"[-_.]+", "-", name).lower()
newest = {key(i["metadata"]["name"]): (i["metadata"]["name"], i["metadata"]["version"])
          for i in json.load(open(report))["install"]}
lines = open(pinned_file).read().splitlines()
pinned = {key(n): v for n, v in (l.split("==") for l in lines if l and not l.startswith("#"))}
changes = [f"  {newest[k][0]} {pinned[k]} -> {newest[k][1]}" for k in sorted(newest) if k in pinned and pinned[k] != newest[k][1]]
changes += [f"  {newest[k][0]} {newest[k][1]} (new)" for k in sorted(newest) if k not in pinned]
changes += [f"  {k} {pinned[k]} (no longer installed)" for k in sorted(pinned) if k not in newest]
print("changed against constraints.txt:" if changes else "no change against constraints.txt")
print("\n".join(changes))
header = [l for l in lines if l.startswith("#")]
body = sorted(f"{name.lower()}=={version}" for name, version in newest.values())
open(written, "w").write("\n".join(header + body) + "\n")
PY
constraints=$PWD/$work/constraints.txt
export PIP_CONSTRAINT=$constraints PIP_BUILD_CONSTRAINT=$constraints
install_into ".venv-newest-$version" "--group all" -C cmake.define.DAKVOLM_PROBE=ON -C "build-dir=$work/build"
"$venv_python" -m pytest -p no:cacheprovider "$@"
echo "green against the newest releases: cp $work/constraints.txt constraints.txt takes them as the pins"
