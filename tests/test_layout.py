"""The rooms keep to themselves: a test module imports no other test module
(what they share lives in helper modules beside them), and a source of
checks/ builds seeing checks/ alone."""

import json
import pathlib
import re
import shlex
import subprocess
import sys

import pytest

ROOT = pathlib.Path(__file__).parent.parent
TESTS = ROOT / "tests"


def test_no_test_module_imports_another():
    importing = {path.name: found for path in TESTS.glob("test_*.py")
                 if (found := re.findall(r"^\s*(?:from|import) (test_\w+)", path.read_text(), re.M))}
    assert importing == {}


def checks_command():
    """The compiler's command for a source of checks/ in the test build,
    which scripts/test.sh makes (with its compile commands) in build/."""
    commands = ROOT / "build" / f"test-{sys.version_info.major}.{sys.version_info.minor}" / "compile_commands.json"
    if not commands.exists():
        pytest.skip(f"no {commands.relative_to(ROOT)}: scripts/test.sh builds it")
    entry = next(e for e in json.loads(commands.read_text())
                 if e["file"].endswith("checks/levels.cpp") and "checks.dir" in e["command"])
    return entry["directory"], shlex.split(entry["command"])


@pytest.mark.parametrize("header, builds", [("checks/identifiers.hpp", True), ("columns/answer_columns.hpp", False),
                                            ("interpreter/binding.hpp", False), ("arrow/scan.hpp", False)])
def test_a_checks_source_sees_only_checks(tmp_path, header, builds):
    folder, command = checks_command()
    source = tmp_path / "planted.cpp"
    source.write_text(f'#include "{header}"\n')
    at = command.index("-c")
    command = [part for part in command[:at] if part != "-o" and not part.endswith(".o")]
    done = subprocess.run([*command, "-fsyntax-only", str(source)], cwd=folder, capture_output=True, text=True,
                          timeout=120)
    assert (done.returncode == 0) == builds, done.stderr
    if not builds:
        assert f"{header}: No such file or directory" in done.stderr
