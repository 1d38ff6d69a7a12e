#!/usr/bin/env bash
# Installs dakvolm into .venv and validates the numbers given (or a few
# samples). A second run reuses the venv and the build directory, so it only
# rebuilds what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/python.sh
if [ -x .venv/bin/python ]; then
  echo "Updating dakvolm in .venv (Python $version; build/try holds the build)..."
else
  echo "Making .venv (Python $version) and building dakvolm into it (a minute the first time)..."
fi
# Built in place, without a fresh build environment each time.
install_into .venv "scikit-build-core numpy>=2" --no-build-isolation -C build-dir=build/try
"$venv_python" - "$@" <<'PY'
import sys
from dakvolm import validate_cnpj_vorn, validate_cpf_vorn

texts = sys.argv[1:] or ["123.456.789-09", "123.456.789-00", "12.ABC.345/01DE-35", "CNPJ 12.ABC.345/01DE-35"]
for text in texts:
    print(f"{text!r:30} CPF: {validate_cpf_vorn(text)!s:5}  CNPJ: {validate_cnpj_vorn(text)}")
PY
