"""The README's Python examples run as written: an expression followed by a
comment must give a value whose repr is that comment."""

import ast
import pathlib
import re

import pytest

README = (pathlib.Path(__file__).parent.parent / "README.md").read_text()
BLOCKS = re.findall(r"```python\n(.*?)```", README, re.S)


def expected_values(block):
    """(statement, expected repr or None) for each statement of the block."""
    lines = block.splitlines()
    for statement in ast.parse(block).body:
        line = lines[statement.end_lineno - 1]
        comment = line.split("  # ", 1)[1] if "  # " in line else None
        yield statement, comment if isinstance(statement, ast.Expr) else None


@pytest.mark.parametrize("block", BLOCKS, ids=[re.findall(r"^(?:import|from) (\w+)", b, re.M)[0] for b in BLOCKS])
def test_readme_example(block):
    for module in re.findall(r"^(?:import|from) ([\w.]+)", block, re.M):
        pytest.importorskip(module)
    namespace = {}
    for statement, want in expected_values(block):
        if want is None:
            exec(compile(ast.Module([statement], []), "README.md", "exec"), namespace)
        else:
            got = eval(compile(ast.Expression(statement.value), "README.md", "eval"), namespace)
            assert repr(got) == want, ast.unparse(statement)
