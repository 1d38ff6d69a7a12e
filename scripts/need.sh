# Sourced by the scripts that use tools a new machine may lack.
# need COMMAND PACKAGE...: makes sure COMMAND is on PATH, installing the
# Debian PACKAGEs through apt-get when it is missing and we are root.
need() {
  local command=$1
  shift
  command -v "$command" >/dev/null && return
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$@" >/dev/null
  else
    echo "$0 needs $command (Debian: $*)" >&2
    exit 1
  fi
}

# want COMMAND PACKAGE...: as need, but where it cannot install, goes on
# without COMMAND (for what only some tests use, which then skip).
want() {
  command -v "$1" >/dev/null && return
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    need "$@"
  fi
}
