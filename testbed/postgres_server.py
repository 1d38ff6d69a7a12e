"""A PostgreSQL server of our own for the extension's tests and benchmark:
the extension built and installed with the pg_config on PATH, a cluster
made by initdb in a temporary folder and started by pg_ctl as an
unprivileged user, reached on a Unix socket only, and stopped and removed
whatever happens (`running`)."""

import contextlib
import fcntl
import os
import pathlib
import pwd
import shutil
import subprocess
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
EXTENSION = ROOT / "engines" / "postgres"
# What psql runs with: the texts it sends and shows as UTF-8, whatever the database's encoding.
CLIENT = {**os.environ, "PGCLIENTENCODING": "UTF8"}


class Unavailable(Exception):
    """No server can be had here; the message says why."""


def pg_config(option):
    return subprocess.run(["pg_config", option], check=True, capture_output=True, text=True).stdout.strip()


def install_extension():
    """Builds the extension and installs it where the server looks, one
    build at a time (the suites of several Pythons run side by side)."""
    if shutil.which("pg_config") is None:
        raise Unavailable("pg_config is not on PATH (Debian: postgresql-15 and postgresql-server-dev-15, "
                          "which scripts/test.sh installs where it runs as root)")
    # Debian's client package brings PGXS's makefile without the server's headers.
    if not pathlib.Path(pg_config("--pgxs")).is_file() or \
            not (pathlib.Path(pg_config("--includedir-server")) / "postgres.h").is_file():
        raise Unavailable("this pg_config has no server headers to build against (Debian: postgresql-server-dev-15)")
    (ROOT / "build").mkdir(exist_ok=True)
    with open(ROOT / "build" / "postgres.lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        built = subprocess.run(["make", "-C", str(EXTENSION), f"-j{os.cpu_count() or 2}"], capture_output=True, text=True)
        if built.returncode != 0:
            raise RuntimeError(f"make -C engines/postgres failed:\n{built.stdout}{built.stderr}")
        targets = [pathlib.Path(pg_config("--pkglibdir")), pathlib.Path(pg_config("--sharedir")) / "extension"]
        if all(os.access(target, os.W_OK) for target in targets):
            installed = subprocess.run(["make", "-C", str(EXTENSION), "install"], capture_output=True, text=True)
            if installed.returncode != 0:
                raise RuntimeError(f"make -C engines/postgres install failed:\n{installed.stdout}{installed.stderr}")
        elif not (targets[0] / "dakvolm.so").is_file() or \
                (targets[0] / "dakvolm.so").read_bytes() != (EXTENSION / "dakvolm.so").read_bytes():
            raise Unavailable(f"cannot install the extension into {targets[0]}: "
                              "run `make -C engines/postgres install` as a user who may")


class Server:
    """A running cluster; `sql` runs statements through psql as the superuser."""

    def __init__(self, folder):
        self.folder = folder
        self.bin = pathlib.Path(pg_config("--bindir"))

    def command(self, database, *arguments, user="postgres"):
        """psql, its output one line a row with fields split by tabs, stopping at the first error."""
        return [str(self.bin / "psql"), "-X", "-q", "-A", "-t", "-F", "\t", "-v", "ON_ERROR_STOP=1",
                "-h", str(self.folder), "-U", user, "-d", database, *arguments]

    def psql(self, *arguments, database="postgres", stdin=None, check=True, user="postgres"):
        """What psql did, as `user`; raises CalledProcessError (with psql's
        stderr) where check is set and it fails."""
        return subprocess.run(self.command(database, *arguments, user=user), input=stdin, capture_output=True,
                              check=check, env=CLIENT, encoding="utf-8")

    def sql(self, statements, database="postgres", stdin=None, user="postgres"):
        """The rows the last statement gives, each a list of fields; fails
        with psql's error. The statements run in one transaction."""
        done = self.psql("-c", statements, database=database, stdin=stdin, check=False, user=user)
        if done.returncode != 0:
            raise RuntimeError(f"psql failed on {statements[:200]!r}: {done.stderr}")
        return [line.split("\t") for line in done.stdout.splitlines()]

    def popen(self, statements, database="postgres"):
        """psql running `statements` in the background."""
        return subprocess.Popen(self.command(database, "-c", statements), stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, env=CLIENT, encoding="utf-8")


def _run(command, owner, check=True):
    """Runs one of the server's own programs, as the owner's ids where we are
    root (the server refuses to run as root); fails with what it printed."""
    ids = {} if owner is None else {"user": owner.pw_uid, "group": owner.pw_gid}
    done = subprocess.run([str(part) for part in command], capture_output=True, text=True, **ids)
    if check and done.returncode != 0:
        raise RuntimeError(f"{command[0]} failed ({done.returncode}):\n{done.stdout}{done.stderr}")


@contextlib.contextmanager
def running(settings=()):
    """A server with the extension installed (see install_extension), its
    `settings` (name, value) beside the test ones; raises Unavailable."""
    install_extension()
    bin_dir = pathlib.Path(pg_config("--bindir"))
    if not (bin_dir / "initdb").is_file():
        raise Unavailable(f"no server in {bin_dir} (Debian: postgresql-15)")
    owner = pwd.getpwnam("nobody") if os.geteuid() == 0 else None
    # Not under pytest's own temporary folders: those are the user's alone,
    # and the owner must reach its cluster.
    folder = pathlib.Path(tempfile.mkdtemp(prefix="dakvolm-postgres-"))
    if owner is not None:
        os.chown(folder, owner.pw_uid, owner.pw_gid)
    data = folder / "data"
    try:
        _run([bin_dir / "initdb", "-D", data, "-U", "postgres", "-A", "trust", "-E", "UTF8", "--locale=C",
              "--no-sync"], owner)
        options = {"listen_addresses": "''", "unix_socket_directories": f"'{folder}'", "fsync": "off",
                   "synchronous_commit": "off", "full_page_writes": "off", "max_connections": "120",
                   "max_worker_processes": "16", "max_parallel_workers": "8", **dict(settings)}
        with open(data / "postgresql.auto.conf", "a") as conf:
            conf.writelines(f"{name} = {value}\n" for name, value in options.items())
        _run([bin_dir / "pg_ctl", "-D", data, "-l", folder / "log", "-w", "-t", "60", "start"], owner)
        yield Server(folder)
    finally:
        # Also after a start that failed or timed out: a server may be up.
        if (data / "postmaster.pid").exists():
            _run([bin_dir / "pg_ctl", "-D", data, "-m", "immediate", "-w", "stop"], owner, check=False)
        shutil.rmtree(folder, ignore_errors=True)
