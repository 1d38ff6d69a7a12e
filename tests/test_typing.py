import subprocess
import sys
import textwrap

import pytest

CORRECT = textwrap.dedent("""
    from dakvolm import validate_cnpj_vorn, validate_cpf_vorn
    import dakvolm

    answers: list[bool] = [validate_cpf_vorn("123.456.789-09"), validate_cnpj_vorn(cnpj="12.ABC.345/01DE-35")]
    names: list[str] = dakvolm.__all__
""")
WRONG = CORRECT + "wrong: bool = validate_cpf_vorn(123)\n"
# Each container gives its own kind of answers.
COLUMNS = textwrap.dedent("""
    import dakvolm_columns
    import pandas as pd
    import polars as pl
    import pyarrow as pa

    array: pa.BooleanArray = dakvolm_columns.validate_cpf_vorn(pa.array(["123.456.789-09"]))
    chunked: pa.ChunkedArray[pa.BooleanScalar] = dakvolm_columns.validate_cpf_vorn(pa.chunked_array([["1"]]))
    series: pl.Series = dakvolm_columns.validate_cnpj_vorn(pl.Series(["12.ABC.345/01DE-35"]))
    frame_column: pd.Series[bool] = dakvolm_columns.validate_cnpj_vorn(pd.Series(["12.ABC.345/01DE-35"]))
    rows: list[bool | None] = dakvolm_columns.validate_cpf_vorn(["123.456.789-09", None])


    class Producer:
        def __arrow_c_stream__(self, requested_schema: object | None = None) -> object:
            return object()


    answers: dakvolm_columns.BooleanColumn = dakvolm_columns.validate_cpf_vorn(Producer())
""")
WRONG_COLUMNS = COLUMNS + "wrong: list[bool] = dakvolm_columns.validate_cpf_vorn([None])\n"
SOURCES = [
    pytest.param(CORRECT, WRONG, '"str"', id="dakvolm"),
    pytest.param(COLUMNS, WRONG_COLUMNS, "list[bool | None]", id="dakvolm_columns"),
]


CHECKERS = [
    pytest.param([sys.executable, "-m", "mypy", "--strict", "--python-executable", sys.executable], "mypy",
                 id="mypy --strict"),
    pytest.param([sys.executable, "-m", "basedpyright", "--pythonpath", sys.executable], "basedpyright",
                 id="basedpyright"),
]


@pytest.mark.parametrize("correct, wrong, complaint", SOURCES)
@pytest.mark.parametrize("command, module", CHECKERS)
def test_type_checkers_find_the_signatures(tmp_path, command, module, correct, wrong, complaint):
    pytest.importorskip(module)
    results = {}
    for name, source in (("correct", correct), ("wrong", wrong)):
        user = tmp_path / f"{name}.py"
        user.write_text(source)
        results[name] = subprocess.run([*command, str(user)], capture_output=True, text=True, cwd=tmp_path)
    assert results["correct"].returncode == 0, results["correct"].stdout
    assert results["wrong"].returncode != 0
    line = len(wrong.splitlines())
    assert f"wrong.py:{line}" in results["wrong"].stdout and complaint in results["wrong"].stdout


def test_the_stubs_match_the_built_module(run_python):
    pytest.importorskip("mypy")
    code, out, err = run_python("""
        import sys
        from mypy.stubtest import main
        sys.argv[1:] = ["dakvolm", "dakvolm_columns"]
        sys.exit(main())
    """, timeout=300)
    assert code == 0, out + err
