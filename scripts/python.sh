# Sourced by the other scripts: sets $python to a Python $PYTHON_VERSION
# (default 3.12) interpreter and $version to its version. $PYTHON wins; then
# pythonX.Y on PATH; then pyenv's X.Y.
want=${PYTHON_VERSION:-3.12}
if [ -n "${PYTHON:-}" ]; then
  python=$PYTHON
elif "python$want" -c '' 2>/dev/null; then
  python=python$want
elif prefix=$(pyenv prefix "$want" 2>/dev/null) && [ -x "$prefix/bin/python$want" ]; then
  python=$prefix/bin/python$want
else
  echo "no Python $want found: put python$want on PATH or set PYTHON" >&2
  exit 1
fi
version=$("$python" -c 'import sys; print("%d.%d" % sys.version_info[:2])')

# install_into VENV REQUIREMENTS [ARG...]: makes the virtual environment VENV
# from $python, installs the REQUIREMENTS file (none when empty), then this
# project with the pip ARGs (such as -C options); sets $venv_python.
install_into() {
  local venv=$1 requirements=$2
  shift 2
  "$python" -m venv "$venv"
  venv_python=$venv/bin/python
  [ -z "$requirements" ] || "$venv_python" -m pip install --quiet -r "$requirements"
  "$venv_python" -m pip install --quiet . "$@"
}
