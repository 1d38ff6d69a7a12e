#!/usr/bin/env bash
# Installs dakvolm with its command line into .venv, validates the numbers
# given (if any), then makes a sample registry export of a million
# establishments and checks it with dakvolm-check. A second run reuses the venv, the build directory
# and the sample, so it only rebuilds what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/python.sh
if [ -x .venv/bin/python ]; then
  echo "Updating dakvolm in .venv (Python $version; build/try holds the build)..."
else
  echo "Making .venv (Python $version) and building dakvolm into it (a minute the first time)..."
fi
# Built in place, without a fresh build environment each time; the command
# line's extra brings pyarrow and tqdm.
project=".[cli]" install_into .venv "scikit-build-core numpy>=2" --no-build-isolation -C build-dir=build/try
if [ $# -gt 0 ]; then
  "$venv_python" - "$@" <<'PY'
import sys
from dakvolm import validate_cnpj_vorn, validate_cpf_vorn

for text in sys.argv[1:]:
    print(f"{text!r:30} CPF: {validate_cpf_vorn(text)!s:5}  CNPJ: {validate_cnpj_vorn(text)}")
PY
fi
# The company registry's shape: Latin-1, no header, the CNPJ in three columns.
sample=build/try/K3241.K03200Y0.D40511.ESTABELE
if [ ! -f "$sample" ]; then
  echo "Writing a sample registry export of 1,000,000 establishments to $sample..."
  "$venv_python" -m bench.people --registry "$sample" 1000000
fi
check=(--format csv --no-header --cnpj 1+2+3 --cpf 5 --missing '#NULO#' --invalid-rows build/try/invalid.csv)
echo "\$ dakvolm-check $sample ${check[*]}"
status=0
.venv/bin/dakvolm-check "$sample" "${check[@]}" || status=$?
# The sample holds wrong identifiers on purpose: 1 says some are invalid.
[ "$status" = 1 ] && echo "(exit status 1: some identifiers are invalid, as the sample means them to be)"
[ "$status" -le 1 ]
