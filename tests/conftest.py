import subprocess
import sys
import textwrap

import pytest


@pytest.fixture
def run_python():
    """Runs code (or, with `script`, a saved script) in a fresh interpreter of
    the one under test; gives (returncode, stdout, stderr)."""
    def run(code=None, timeout=60, cwd=None, script=None):
        command = [sys.executable, str(script)] if script else [sys.executable, "-c", textwrap.dedent(code)]
        result = subprocess.run(command, capture_output=True, text=True, timeout=timeout, cwd=cwd)
        return result.returncode, result.stdout, result.stderr
    return run
