"""Runs, in an environment that has dakvolm installed with one extra (or
none: `plain`), what that extra is for, the way its README example does:
each extra must bring every package its code path imports. With `--list`,
prints the extras this file checks, which must be pyproject.toml's."""
import os
import pathlib
import subprocess
import sys
import tempfile

CPFS = ["123.456.789-09", "123.456.789-00", None]
WANTED = [True, False, None]


def numpy():
    import numpy as np

    import dakvolm_columns
    assert dakvolm_columns.validate_cpf_vorn(np.array(CPFS[:2])).tolist() == WANTED[:2]


def pandas():
    import pandas as pd

    import dakvolm_columns
    answers = dakvolm_columns.validate_cpf_vorn(pd.Series(CPFS))
    assert str(answers.dtype) == "boolean" and answers.tolist()[:2] == WANTED[:2]


def polars():
    import polars as pl

    import dakvolm_columns
    assert dakvolm_columns.validate_cpf_vorn(pl.Series("cpf", CPFS)).to_list() == WANTED


def pyarrow():
    import pyarrow as pa

    import dakvolm_columns
    assert dakvolm_columns.validate_cpf_vorn(pa.chunked_array([CPFS])).to_pylist() == WANTED


def duckdb():
    import duckdb as db

    import dakvolm_columns
    connection = db.connect(config={"allow_unsigned_extensions": True})
    dakvolm_columns.load_duckdb_extension(connection)
    assert connection.sql("SELECT valid_cpf('123.456.789-09')").fetchall() == [(True,)]
    connection.create_function("arrow_cpf", dakvolm_columns.validate_cpf_vorn, ["VARCHAR"], "BOOLEAN", type="arrow")
    assert connection.sql("SELECT arrow_cpf('123.456.789-00')").fetchall() == [(False,)]


def spark():
    # What mapInArrow needs of the driver's Python, short of a Java runtime.
    from pyspark.sql.pandas.utils import require_minimum_pandas_version, require_minimum_pyarrow_version

    require_minimum_pandas_version()
    require_minimum_pyarrow_version()
    pyarrow()


def dask():
    import dask.dataframe as dd
    import pandas as pd

    import dakvolm_columns
    frame = dd.from_pandas(pd.DataFrame({"cpf": CPFS}), npartitions=2)
    answers = frame["cpf"].map_partitions(dakvolm_columns.validate_cpf_vorn, meta=("cpf", "boolean"))
    assert answers.compute().tolist()[:2] == WANTED[:2]


def command(*arguments):
    executable = pathlib.Path(sys.executable).with_name("dakvolm-check")
    with tempfile.TemporaryDirectory() as folder:
        people = pathlib.Path(folder, "people.csv")
        people.write_text("cpf,nome\n123.456.789-09,Ana\n123.456.789-00,Bia\n")
        return subprocess.run([executable, people, "--cpf", "cpf", *arguments], capture_output=True, text=True,
                              env={**os.environ, "PYTHONWARNINGS": "error"}, timeout=120)


def cli():
    with tempfile.TemporaryDirectory() as folder:
        out = pathlib.Path(folder, "bad.parquet")
        result = command("--invalid-rows", out)
        assert (result.returncode, result.stderr) == (1, ""), result.stderr
        assert "1 rows with an invalid identifier written to" in result.stdout, result.stdout


def plain():
    # The command is installed with every install; without its extra it
    # says what to install.
    result = command()
    assert result.returncode == 2 and result.stdout == "", result
    assert result.stderr.count("\n") == 1 and "pip install 'dakvolm[cli]'" in result.stderr, result.stderr
    import dakvolm_columns
    assert dakvolm_columns.validate_cpf_vorn(CPFS) == WANTED


CHECKS = {f.__name__: f for f in (numpy, pandas, polars, pyarrow, duckdb, spark, dask, cli)}

if __name__ == "__main__":
    if sys.argv[1] == "--list":
        print(" ".join(CHECKS))
    else:
        (plain if sys.argv[1] == "plain" else CHECKS[sys.argv[1]])()
        print(f"{sys.argv[1]}: works")
