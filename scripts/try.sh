#!/usr/bin/env bash
# Installs dakvolm into .venv and validates the numbers given (or a few samples).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/python.sh
install_into .venv ""
"$venv_python" - "$@" <<'PY'
import sys
from dakvolm import validate_cnpj_vorn, validate_cpf_vorn

texts = sys.argv[1:] or ["123.456.789-09", "123.456.789-00", "12.ABC.345/01DE-35", "CNPJ 12.ABC.345/01DE-35"]
for text in texts:
    print(f"{text!r:30} CPF: {validate_cpf_vorn(text)!s:5}  CNPJ: {validate_cnpj_vorn(text)}")
PY
