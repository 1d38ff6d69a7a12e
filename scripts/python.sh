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

# Every pip these scripts start, and every build environment it makes,
# installs the versions constraints.txt pins ($constraints, when set, names
# another file; set empty, none).
constraints=${constraints-$PWD/constraints.txt}
if [ -n "$constraints" ]; then
  export PIP_CONSTRAINT=$constraints PIP_BUILD_CONSTRAINT=$constraints
else
  unset PIP_CONSTRAINT PIP_BUILD_CONSTRAINT
fi

# install_into VENV TOOLS [ARG...]: makes the virtual environment VENV from
# $python (or reuses it), brings its pip up to one that reads dependency
# groups, installs TOOLS (pip arguments such as "--group test" or "-r FILE";
# none when empty), then this project (or $project, such as ".[cli]") with
# the pip ARGs (such as -C options); sets $venv_python.
# On a terminal, pip's downloads and the build's steps show as they go (a
# first install takes minutes); in a log, only what fails.
install_into() {
  local venv=$1 tools=$2 shown=--quiet build=--quiet
  shift 2
  if [ -t 1 ]; then shown=--progress-bar=on build=--verbose; fi
  venv_python=$venv/bin/python
  [ -x "$venv_python" ] || "$python" -m venv "$venv"
  "$venv_python" -m pip --version | grep -qE '^pip (2[5-9]|[3-9][0-9])\.' ||
    "$venv_python" -m pip install $shown --upgrade "pip>=25.1"
  # shellcheck disable=SC2086  # TOOLS is a list of pip arguments
  [ -z "$tools" ] || "$venv_python" -m pip install $shown $tools
  [ -t 1 ] && echo "building dakvolm into $venv"
  # Without build isolation the build uses the venv's own packages, pinned
  # as they were installed, and pip refuses a build constraint there.
  local without=()
  case " $* " in *" --no-build-isolation "*) without=(env -u PIP_BUILD_CONSTRAINT) ;; esac
  "${without[@]}" "$venv_python" -m pip install $build "${project:-.}" "$@"
}

# install_test_env: the environment of the whole suite, .venv-test-X.Y, with
# the test-only probe extension; sets $venv_python.
install_test_env() {
  install_into ".venv-test-$version" "--group all" -C cmake.define.DAKVOLM_PROBE=ON -C "build-dir=build/test-$version"
}
