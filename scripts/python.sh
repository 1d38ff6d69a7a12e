# Sourced by the other scripts: sets $python to a Python 3.12 interpreter.
# $PYTHON wins; then python3.12 on PATH; then pyenv's 3.12.
if [ -n "${PYTHON:-}" ]; then
  python=$PYTHON
elif python3.12 -c '' 2>/dev/null; then
  python=python3.12
elif prefix=$(pyenv prefix 3.12 2>/dev/null) && [ -x "$prefix/bin/python3.12" ]; then
  python=$prefix/bin/python3.12
else
  echo "no Python 3.12 found: put python3.12 on PATH or set PYTHON" >&2
  exit 1
fi
