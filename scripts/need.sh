# Sourced by the scripts that use tools a new machine may lack.

# install_packages PACKAGE...: installs the Debian PACKAGEs through apt-get
# where we are root and have it; fails otherwise.
install_packages() {
  [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null || return 1
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$@" >/dev/null
}

# need COMMAND PACKAGE...: makes sure COMMAND is on PATH, installing the
# Debian PACKAGEs when it is missing and we may.
need() {
  local command=$1
  shift
  command -v "$command" >/dev/null && return
  if ! install_packages "$@"; then
    echo "$0 needs $command (Debian: $*)" >&2
    exit 1
  fi
}

# want COMMAND PACKAGE...: as need, but where it cannot install, goes on
# without COMMAND (for what only some tests use, which then skip).
want() {
  command -v "$1" >/dev/null && return
  shift
  install_packages "$@" || true
}

# has_postgres: a server, and the headers to build extensions for it. A
# pg_config may come without them: Debian's client package brings
# pgxs.mk but no server header.
has_postgres() {
  local headers
  headers=$(pg_config --includedir-server 2>/dev/null) || return 1
  [ -f "$headers/postgres.h" ] && [ -f "$(pg_config --pgxs)" ] && [ -x "$(pg_config --bindir)/initdb" ]
}

# want_postgres: has_postgres's server and headers, installed where we may;
# the tests that need them skip otherwise.
want_postgres() {
  has_postgres && return
  install_packages postgresql-15 postgresql-server-dev-15 || true
}
