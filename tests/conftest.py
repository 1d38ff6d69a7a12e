import subprocess
import sys
import textwrap

import pytest


@pytest.fixture
def run_python():
    """Runs code in a fresh interpreter of the one under test; gives
    (returncode, stdout, stderr)."""
    def run(code, timeout=60, cwd=None):
        result = subprocess.run([sys.executable, "-c", textwrap.dedent(code)], capture_output=True, text=True,
                                timeout=timeout, cwd=cwd)
        return result.returncode, result.stdout, result.stderr
    return run
