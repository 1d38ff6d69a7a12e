import ast
import importlib.metadata
import importlib.util
import inspect
import subprocess
import sys
import textwrap
import venv
from pathlib import Path

import pytest

import dakvolm_columns

CORRECT = textwrap.dedent("""
    from dakvolm import validate_cnpj_vorn, validate_cpf_vorn
    import dakvolm

    answers: list[bool] = [validate_cpf_vorn("123.456.789-09"), validate_cnpj_vorn(cnpj="12.ABC.345/01DE-35")]
    names: list[str] = dakvolm.__all__
""")
WRONG = CORRECT + "wrong: bool = validate_cpf_vorn(123)\n"

# Each container gives its own kind of answers, exactly (assert_type: an
# answer of Any would pass an annotation), whatever types are installed.
WITHOUT_NUMPY = textwrap.dedent("""
    from typing import Any, assert_type

    import polars as pl

    import dakvolm_columns
    from dakvolm_columns import explain_cnpj_vorn, explain_cpf_vorn, validate_cnpj_vorn, validate_cpf_vorn


    class Producer:
        def __arrow_c_stream__(self, requested_schema: object | None = None) -> object:
            return object()


    assert_type(validate_cpf_vorn(["123.456.789-09", None]), list[bool | None])
    assert_type(validate_cpf_vorn(("123.456.789-09",)), list[bool | None])
    assert_type(validate_cnpj_vorn(pl.Series(["12.ABC.345/01DE-35"])), pl.Series)
    assert_type(validate_cnpj_vorn(pl.DataFrame({"cnpj": ["12.ABC.345/01DE-35"]})["cnpj"]), pl.Series)
    assert_type(validate_cpf_vorn(Producer()), dakvolm_columns.BooleanColumn)
    assert_type(explain_cpf_vorn(["123.456.789-09", None]), list[str | None])
    assert_type(explain_cnpj_vorn(pl.Series(["12.ABC.345/01DE-35"])), pl.Series)
    assert_type(explain_cpf_vorn(Producer()), dakvolm_columns.ReasonColumn)
    version: str = dakvolm_columns.__version__
    reasons: tuple[str, ...] = dakvolm_columns.REASONS
""")
ANY_INSTALL = WITHOUT_NUMPY + textwrap.dedent("""
    import numpy as np
    import numpy.typing as npt
    from numpy.dtypes import StringDType

    # The answers keep the array's shape type, whatever numpy infers for an
    # array it makes: exactly for a shape declared, as an annotation for one
    # inferred.
    def in_one_dimension(cpfs: np.ndarray[tuple[int], np.dtype[np.str_]],
                         strings: np.ndarray[tuple[int], StringDType]) -> None:
        assert_type(validate_cpf_vorn(cpfs), np.ndarray[tuple[int], np.dtype[np.bool_]])
        assert_type(validate_cpf_vorn(strings), np.ndarray[tuple[int], np.dtype[np.bool_]])
        assert_type(explain_cpf_vorn(cpfs), np.ndarray[tuple[int], StringDType])


    def in_two_dimensions(grid: np.ndarray[tuple[int, int], np.dtype[np.str_]]) -> None:
        assert_type(validate_cpf_vorn(grid), np.ndarray[tuple[int, int], np.dtype[np.bool_]])


    made: npt.NDArray[np.bool_] = validate_cpf_vorn(np.array(["123.456.789-09"], dtype=StringDType()))
    explained: np.ndarray[tuple[Any, ...], StringDType] = explain_cpf_vorn(np.array(["123.456.789-09"]))
""")
WITH_STUBS = ANY_INSTALL + textwrap.dedent("""
    import pandas as pd
    import pyarrow as pa

    frame = pd.DataFrame({"cpf": ["123.456.789-09"]})
    table = pa.table({"cpf": ["123.456.789-09"]})
    assert_type(validate_cpf_vorn(pa.array(["123.456.789-09"])), pa.BooleanArray)
    assert_type(validate_cpf_vorn(pa.chunked_array([["1"]])), pa.ChunkedArray[pa.BooleanScalar])
    assert_type(validate_cpf_vorn(table["cpf"]), pa.ChunkedArray[pa.BooleanScalar])
    assert_type(validate_cnpj_vorn(pd.Series(["12.ABC.345/01DE-35"])), pd.Series[bool])
    assert_type(validate_cpf_vorn(frame["cpf"]), pd.Series[bool])
    # pyarrow's stubs name the types of a dictionary in a module checkers differ on.
    in_pyarrow: pa.DictionaryArray[Any, Any] = explain_cpf_vorn(pa.array(["1"]))
    chunked: pa.ChunkedArray[pa.DictionaryScalar[Any, Any]] = explain_cpf_vorn(pa.chunked_array([["1"]]))
    assert_type(explain_cnpj_vorn(pd.Series(["12.ABC.345/01DE-35"])), pd.Series[str])
""")
# One text is not a column: a str is a sequence of str, but not one the stubs take.
ONE_TEXT = "wrong = validate_cpf_vorn('123.456.789-09')\n"

# What a user without pandas-stubs and pyarrow-stubs has: the libraries
# themselves, numpy's and polars' own types, and the two modules with theirs;
# and what a user of polars alone has, as the plain install brings no numpy.
BARE = ["numpy", "pandas", "pyarrow", "polars", "dakvolm-stubs", "dakvolm_columns-stubs"]
POLARS_ALONE = ["polars", "dakvolm-stubs", "dakvolm_columns-stubs"]

SOURCES = [
    pytest.param(CORRECT, WRONG, '"str"', [], None, id="dakvolm"),
    pytest.param(WITH_STUBS, WITH_STUBS + ONE_TEXT, "validate_cpf_vorn",
                 ["numpy", "polars", "pandas-stubs", "pyarrow-stubs"], None, id="dakvolm_columns"),
    pytest.param(ANY_INSTALL, ANY_INSTALL + ONE_TEXT, "validate_cpf_vorn", ["numpy", "polars"], BARE,
                 id="dakvolm_columns without pandas' and pyarrow's stubs"),
    pytest.param(WITHOUT_NUMPY, WITHOUT_NUMPY + ONE_TEXT, "validate_cpf_vorn", ["polars"], POLARS_ALONE,
                 id="dakvolm_columns without numpy"),
]

CHECKERS = [
    pytest.param(["mypy", "--strict", "--python-executable"], "mypy", id="mypy --strict"),
    # Its errors: its warnings include every use of an untyped library's
    # values, which a user without that library's stubs has anyway.
    pytest.param(["basedpyright", "--level", "error", "--pythonpath"], "basedpyright", id="basedpyright"),
]

def with_only(folder, names):
    """An interpreter whose site-packages holds only the packages `names` and
    the modules themselves, linked from ours: what the checkers read for its
    imports."""
    venv.create(folder, with_pip=False)
    packages = next(Path(folder).glob("lib/python*/site-packages"))
    ours = Path(importlib.util.find_spec("polars").origin).parent.parent
    for entry in ours.iterdir():
        if entry.name in names or entry.name.startswith(("dakvolm.", "dakvolm_columns.", "polars_runtime")):
            (packages / entry.name).symlink_to(entry)
    return Path(folder) / "bin" / "python"


def installed(distribution):
    try:
        importlib.metadata.distribution(distribution)
        return True
    except importlib.metadata.PackageNotFoundError:
        return False


@pytest.mark.parametrize("correct, wrong, complaint, needs, bare", SOURCES)
@pytest.mark.parametrize("command, module", CHECKERS)
def test_type_checkers_find_the_signatures(tmp_path, command, module, correct, wrong, complaint, needs, bare):
    pytest.importorskip(module)
    missing = [n for n in needs if not installed(n)]
    if missing:
        pytest.skip(f"needs {', '.join(missing)}")
    python = with_only(tmp_path / "bare", bare) if bare else sys.executable
    results = {}
    for name, source in (("correct", correct), ("wrong", wrong)):
        user = tmp_path / f"{name}.py"
        user.write_text(source)
        results[name] = subprocess.run([sys.executable, "-m", *command, str(python), str(user)],
                                       capture_output=True, text=True, cwd=tmp_path)
    assert results["correct"].returncode == 0, results["correct"].stdout
    assert results["wrong"].returncode != 0
    line = len(wrong.splitlines())
    assert f"wrong.py:{line}" in results["wrong"].stdout and complaint in results["wrong"].stdout


def test_the_stubs_match_the_built_module(run_python):
    pytest.importorskip("mypy")
    code, out, err = run_python(f"""
        import sys
        from mypy.stubtest import main
        sys.argv[1:] = ["dakvolm", "dakvolm_columns", "--allowlist", {str(Path(__file__).with_name("stubtest-allowlist.txt"))!r}]
        sys.exit(main())
    """, timeout=300)
    assert code == 0, out + err


def test_the_stubs_say_what_help_says():
    stub = Path(__file__).parent.parent / "python" / "dakvolm_columns-stubs" / "__init__.pyi"
    docs = {}
    for node in ast.parse(stub.read_text()).body:
        if isinstance(node, ast.FunctionDef) and ast.get_docstring(node):
            docs.setdefault(node.name, ast.get_docstring(node))
    functions = [name for name in dakvolm_columns.__all__ if inspect.isbuiltin(getattr(dakvolm_columns, name))]
    assert docs == {name: inspect.getdoc(getattr(dakvolm_columns, name)) for name in functions}


def test_the_stubs_are_made_from_the_tables():
    made = subprocess.run([sys.executable, str(Path(__file__).parent.parent / "scripts" / "stubs.py"), "--check"],
                          capture_output=True, text=True)
    assert made.returncode == 0, made.stderr
