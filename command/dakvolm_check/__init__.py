"""dakvolm-check: the CPF and CNPJ columns of a file checked from the command
line, a batch at a time, with dakvolm_columns."""

import importlib.util
import os
import sys

# What the command imports beyond dakvolm itself: the extra `cli` installs
# them, a plain install does not.
NEEDS = ("numpy", "pyarrow", "tqdm")


def standard_streams() -> list[int]:
    """The standard streams that were closed when the command started, each
    opened on /dev/null in its place: a file the command opens must never
    take the number of one (a message written to standard error would go
    into it), and what is written to a closed one goes nowhere, silently."""
    closed = []
    for number in (0, 1, 2):
        try:
            os.fstat(number)
        except OSError:
            closed.append(number)
            # The lowest free number: this one, as the ones below are open.
            os.open(os.devnull, os.O_RDONLY if number == 0 else os.O_WRONLY)
    if 1 in closed:
        sys.stdout = open(1, "w", closefd=False)
    if 2 in closed:
        sys.stderr = open(2, "w", closefd=False)
    return closed


def run():
    """The installed command; without its extra's packages, one line that says
    what to install, and exit 2, before any import of them fails."""
    closed = standard_streams()
    lacking = [name for name in NEEDS if importlib.util.find_spec(name) is None]
    if lacking:
        print(f"dakvolm-check: needs {', '.join(lacking)}, which the command line's extra installs: "
              "pip install 'dakvolm[cli]'", file=sys.stderr)
        raise SystemExit(2)
    from dakvolm_check.command import run as command
    command(closed)
