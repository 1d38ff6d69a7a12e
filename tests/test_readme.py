"""The README's Python examples run as written, each saved as a script and
run in a fresh interpreter: every expression followed by a comment must give
a value whose repr is that comment."""

import ast
import tomllib
import pathlib
import re
import shutil
import sys

import pytest

README = (pathlib.Path(__file__).parent.parent / "README.md").read_text()
BLOCKS = re.findall(r"```python\n(.*?)```", README, re.S)


class CheckComments(ast.NodeTransformer):
    """Turns each expression statement whose line ends in `  # value` into an
    assertion that its repr is that value, wherever it stands."""

    def __init__(self, lines):
        self.lines = lines

    def visit_Expr(self, node):
        line = self.lines[node.end_lineno - 1]
        if "  # " not in line:
            return node
        want = line.split("  # ", 1)[1]
        got = ast.Call(ast.Name("repr", ast.Load()), [node.value], [])
        test = ast.Compare(got, [ast.Eq()], [ast.Constant(want)])
        message = ast.JoinedStr([ast.Constant(f"{ast.unparse(node.value)} gave "), ast.FormattedValue(got, -1)])
        return ast.copy_location(ast.Assert(test, message), node)


def as_script(block):
    tree = CheckComments(block.splitlines()).visit(ast.parse(block))
    return ast.unparse(ast.fix_missing_locations(tree)) + "\nprint('ran')\n"


def library(block):
    """The first library the block imports beyond the standard one: its id."""
    imported = re.findall(r"^(?:import|from) (\w+)", block, re.M)
    return next(m for m in imported if m not in sys.stdlib_module_names)


@pytest.mark.parametrize("block", [
    pytest.param(block, id=library(block), marks=[pytest.mark.jvm] if "pyspark" in block else [])
    for block in BLOCKS])
def test_readme_example_runs_as_a_script(block, tmp_path, run_python):
    for module in re.findall(r"^(?:import|from) ([\w.]+)", block, re.M):
        pytest.importorskip(module)
    if "pyspark" in block and shutil.which("java") is None:
        pytest.skip("Spark needs a Java runtime (Debian: default-jre-headless)")
    script = tmp_path / "example.py"
    script.write_text(as_script(block))
    code, out, err = run_python(script=script, timeout=300, cwd=tmp_path)
    assert (code, out.splitlines()[-1:]) == (0, ["ran"]), err


def test_the_install_table_gives_every_extra_of_the_package():
    pyproject = tomllib.loads((pathlib.Path(__file__).parent.parent / "pyproject.toml").read_text())
    listed = re.findall(r'^\| [^|]+ \| `pip install "\.\[(\w+)\]"` \|', README, re.M)
    assert sorted(listed) == sorted(pyproject["project"]["optional-dependencies"])


def test_the_command_lines_sample_output_is_what_the_sample_gives(tmp_path):
    # The README shows what scripts/try.sh runs on the sample it writes.
    command = shutil.which("dakvolm-check", path=str(pathlib.Path(sys.executable).parent))
    if command is None:
        pytest.skip("dakvolm-check is not installed beside this interpreter")
    import subprocess
    shown = re.search(r"What `scripts/try\.sh` runs.*?```sh\n(.*?)```\n\n```text\n(.*?)```", README, re.S)
    arguments = shown.group(1).replace("\\\n", " ").split()[1:]
    root = pathlib.Path(__file__).parent.parent
    (tmp_path / "build" / "try").mkdir(parents=True)
    sample = tmp_path / arguments[0]
    subprocess.run([sys.executable, "-m", "bench.people", "--registry", sample, "1000000"], cwd=root, check=True,
                   timeout=300)
    done = subprocess.run([command, *(a.strip("'") for a in arguments)], cwd=tmp_path, capture_output=True,
                          text=True, timeout=300)

    def timeless(text):
        return re.sub(r"in [0-9.,]+ s \([0-9,]+ rows/s\)", "in T", text)
    assert (done.returncode, timeless(done.stdout)) == (1, timeless(shown.group(2))), done.stderr
