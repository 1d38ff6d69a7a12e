"""Measures the cleaning functions against the check, side by side in this
one run: normalize, format, mask and findings of dakvolm_columns against
validate on the same pyarrow column of a million distinct mixed rows (four in
five valid, in every form they come in), in each container for normalize;
normalize_cpf against upper() on 10 million rows in DuckDB and in
PostgreSQL (a server of its own); and the command line's --clean against
reading and writing the same CSV file with pyarrow alone. Writes
bench/clean.md. Asserts nothing.

Run through bench/run.sh, which sets up the environment this needs."""

import os
import pathlib
import random
import subprocess
import sys
import tempfile
import time

import numpy as np
import pandas as pd
import polars as pl
import pyarrow as pa
import pyarrow.csv as pa_csv

import dakvolm_columns as dc

from bench import harness
from testbed.rows import mixed_cnpjs, mixed_cpfs

OPERATIONS = {
    "cpf": ["normalize", "format", "mask", "findings"],
    "cnpj": ["normalize", "format", "findings"],
    "cpf_or_cnpj": ["normalize", "format"],
}


def columns(options, rng, rows, rounds):
    cpfs, cnpjs = mixed_cpfs(rows, rng), mixed_cnpjs(rows, rng)
    both = cpfs[:rows // 2] + cnpjs[:rows // 2]
    rng.shuffle(both)
    measured = []
    for kind, texts in (("cpf", cpfs), ("cnpj", cnpjs), ("cpf_or_cnpj", both)):
        column = pa.array(texts)
        validate = getattr(dc, f"validate_{kind}_vorn")
        calls = {"validate": lambda: validate(column)}
        for verb in OPERATIONS[kind]:
            calls[verb] = lambda f=getattr(dc, f"{verb}_{kind}_vorn"): f(column)
        calls["normalize, pad zeros"] = lambda f=getattr(dc, f"normalize_{kind}_vorn"): f(column, pad_zeros=True)
        times = harness.rounds(calls, rounds)
        for label, took in times.items():
            measured.append([f"{rows:,} mixed {kind.upper().replace('_', '-')}s", label,
                             f"{harness.median(took) * 1e9 / rows:.1f}",
                             f"{harness.ratio(took, times['validate']):.2f}"])
    lines = ["", "## Each function on a pyarrow column, against validate on it", ""]
    lines += harness.table(["rows", "function", "ns/row", "× validate"], measured)
    if options.quick:
        return lines
    found = {"pyarrow array": pa.array(cpfs), "polars Series": pl.Series(cpfs), "pandas Series": pd.Series(cpfs),
             "numpy StringDType": np.array(cpfs, dtype=np.dtypes.StringDType()), "list of str": cpfs}
    calls = {}
    for name, column in found.items():
        calls[(name, "validate")] = lambda c=column: dc.validate_cpf_vorn(c)
        calls[(name, "normalize")] = lambda c=column: dc.normalize_cpf_vorn(c)
    times = harness.rounds(calls, rounds)
    rows_of = [[name, f"{harness.median(times[(name, 'normalize')]) * 1e9 / rows:.1f}",
                f"{harness.ratio(times[(name, 'normalize')], times[(name, 'validate')]):.2f}"] for name in found]
    lines += ["", f"## normalize_cpf_vorn in each container, {rows:,} mixed CPFs", ""]
    lines += harness.table(["container", "ns/row", "× validate"], rows_of)
    return lines


def duckdb_sql(rows, rounds):
    import duckdb
    db = duckdb.connect(config={"allow_unsigned_extensions": True})
    dc.load_duckdb_extension(db)
    # Distinct formatted CPFs, nine in ten valid (one in ten a wrong last digit).
    made = dc.format_cpf_vorn(dc.generate_cpf_vorn(rows, seed=11))
    made = [m if i % 10 else m[:-1] + str((int(m[-1]) + 1) % 10) for i, m in enumerate(made)]
    db.register("made", pa.table({"cpf": made}))
    db.execute("CREATE TABLE people AS SELECT * FROM made")
    lines = ["", f"## DuckDB, {rows:,} formatted CPFs, nine in ten valid", ""]
    measured = []
    for threads in (1, 0):
        db.execute(f"SET threads = {threads or os.cpu_count()}")
        # max(), not count(): count(upper(x)) is count(x), which DuckDB reads without upper().
        queries = {"upper()": "SELECT max(upper(cpf)) FROM people",
                   "normalize_cpf()": "SELECT max(normalize_cpf(cpf)) FROM people",
                   "format_cpf()": "SELECT max(format_cpf(cpf)) FROM people",
                   "valid_cpf()": "SELECT count(*) FILTER (WHERE valid_cpf(cpf)) FROM people"}
        times = harness.rounds({k: lambda q=q: db.execute(q).fetchall() for k, q in queries.items()}, rounds)
        for label, took in times.items():
            measured.append(["1" if threads == 1 else "all", label, f"{harness.median(took) * 1e3:.1f}",
                             f"{harness.ratio(took, times['upper()']):.2f}"])
    return lines + harness.table(["threads", "query", "ms", "× upper()"], measured)


def postgres_sql(rows, rounds):
    """normalize_cpf against upper() in a server of our own, each query's own time."""
    from bench.postgres_sql import execution_seconds
    from testbed import postgres_server
    made = dc.format_cpf_vorn(dc.generate_cpf_vorn(rows, seed=12))
    made = [m if i % 10 else m[:-1] + str((int(m[-1]) + 1) % 10) for i, m in enumerate(made)]
    settings = {"shared_buffers": "'2GB'", "jit": "off", "max_parallel_workers_per_gather": "0"}
    try:
        with postgres_server.running(settings.items()) as server:
            server.sql("CREATE EXTENSION dakvolm")
            server.sql("CREATE TABLE people (cpf text)")
            server.sql("COPY people FROM STDIN", stdin="\n".join(made) + "\n")
            server.psql("-c", "VACUUM ANALYZE people")
            server.sql("SELECT count(*) FROM people")
            queries = {"upper()": "SELECT count(upper(cpf)) FROM people",
                       "normalize_cpf()": "SELECT count(normalize_cpf(cpf)) FROM people",
                       "format_cpf()": "SELECT count(format_cpf(cpf)) FROM people",
                       "valid_cpf()": "SELECT count(*) FILTER (WHERE valid_cpf(cpf)) FROM people"}
            times = harness.rounds({k: lambda q=q: execution_seconds(server, q, "") for k, q in queries.items()},
                                   rounds)
    except postgres_server.Unavailable as why:
        return ["", f"PostgreSQL: skipped, no server to measure: {why}"]
    lines = ["", f"## PostgreSQL, {rows:,} formatted CPFs, nine in ten valid, one process (server times)", ""]
    return lines + harness.table(["query", "ms", "× upper()"], [
        [label, f"{harness.median(took) * 1e3:.1f}", f"{harness.ratio(took, times['upper()']):.2f}"]
        for label, took in times.items()])


def command_line(rows, rounds):
    """--clean against pyarrow reading and writing the file, each a whole process."""
    folder = pathlib.Path(tempfile.mkdtemp(prefix="bench-clean-"))
    rng = random.Random(7)
    cpfs = mixed_cpfs(rows, rng)
    source = folder / "people.csv"
    pa_csv.write_csv(pa.table({"id": range(rows), "nome": ["FULANO DE TAL"] * rows, "cpf": cpfs}), source)
    command = str(pathlib.Path(sys.executable).with_name("dakvolm-check"))
    copy = ("import pyarrow.csv as c, sys\n"
            "r = c.open_csv(sys.argv[1], convert_options=c.ConvertOptions(column_types={'cpf': 'string'}))\n"
            "w = None\n"
            "for b in r:\n"
            "    w = w or c.CSVWriter(sys.argv[2], b.schema)\n"
            "    w.write_batch(b)\n"
            "w.close()\n")
    calls = {
        "pyarrow reads and writes": lambda: subprocess.run([sys.executable, "-c", copy, source, folder / "copy.csv"],
                                                           check=True),
        "dakvolm-check --clean": lambda: subprocess.run([command, source, "--cpf", "cpf", "--clean",
                                                         folder / "clean.csv"], capture_output=True),
        "dakvolm-check (summary alone)": lambda: subprocess.run([command, source, "--cpf", "cpf"],
                                                                capture_output=True),
    }
    times = harness.rounds(calls, rounds)
    lines = ["", f"## The command line, a {rows:,}-row CSV (whole processes)", ""]
    return lines + harness.table(["run", "s", "× pyarrow"], [
        [label, f"{harness.median(took):.2f}", f"{harness.ratio(took, times['pyarrow reads and writes']):.2f}"]
        for label, took in times.items()])


def main():
    options = harness.arguments(__doc__, "100,000 rows, fewer rounds, the columns alone")
    rng = random.Random(2029)
    rows = 100_000 if options.quick else 1_000_000
    rounds = 3 if options.quick else 9
    started = time.monotonic()
    lines = [f"Machine: {harness.machine()}", f"{rounds} rounds, interleaved; medians of per-round ratios"]
    lines += columns(options, rng, rows, rounds)
    if not options.quick:
        lines += duckdb_sql(10_000_000, 5)
        lines += postgres_sql(10_000_000, 5)
        lines += command_line(2_000_000, 5)
    lines += ["", f"({time.monotonic() - started:.0f} s)"]
    harness.report(lines, "clean", options.quick)


if __name__ == "__main__":
    main()
