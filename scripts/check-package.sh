#!/usr/bin/env bash
# Builds the sdist and the wheel, checks what each holds, then builds a wheel
# from the sdist in a fresh environment (with the test probe) and runs the
# whole test suite from the unpacked sdist against it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/python.sh
work=build/package-$version
rm -rf "$work" && mkdir -p "$work"
"$python" -m venv "$work/tools"
"$work/tools/bin/python" -m pip install --quiet build
"$work/tools/bin/python" -m build --outdir "$work/dist" . >/dev/null
"$work/tools/bin/python" - "$work/dist" <<'PY'
import pathlib, sys, tarfile, zipfile
dist = pathlib.Path(sys.argv[1])
wheel, = dist.glob("*.whl")
sdist, = dist.glob("*.tar.gz")
names = zipfile.ZipFile(wheel).namelist()
unexpected = [n for n in names if not (n.startswith("dakvolm-0") and ".dist-info/" in n)
              and n not in ("dakvolm-stubs/__init__.pyi",)
              and not (n.startswith("dakvolm.") and n.endswith((".so", ".pyd")))]
assert not unexpected, f"the wheel holds more than the extension, its stubs and metadata: {unexpected}"
assert any(n.startswith("dakvolm.") for n in names) and "dakvolm-stubs/__init__.pyi" in names, names
members = {m.split("/", 1)[1] for m in tarfile.open(sdist).getnames() if "/" in m}
needed = {"pyproject.toml", "CMakeLists.txt", "README.md", "checks/normalize.hpp", "scalar/entries.hpp", "interpreter/guard.hpp",
          "tests/probe/probe.cpp", "tests/requirements.txt", "tests/reference.py", "dakvolm-stubs/__init__.pyi"}
assert needed <= members, f"the sdist lacks {needed - members}"
print(f"{wheel.name}: {len(names)} files; {sdist.name}: {len(members)} files")
PY
mkdir -p "$work/unpacked"
tar -xzf "$work"/dist/*.tar.gz -C "$work/unpacked"
"$python" -m venv "$work/fresh"
"$work/fresh/bin/python" -m pip install --quiet -r "$work"/unpacked/*/tests/requirements.txt
"$work/fresh/bin/python" -m pip install --quiet "$work"/dist/*.tar.gz -C cmake.define.DAKVOLM_PROBE=ON
cd "$work"/unpacked/*/ && "../../fresh/bin/python" -m pytest -q -p no:cacheprovider
