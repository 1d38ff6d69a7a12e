"""Measures the DuckDB extension side by side in one process: `SELECT count(*)
FILTER (WHERE valid_cpf(cpf)) FROM people` against the same query with
`length(cpf) = 14`, on one DuckDB thread and on all, for CPFs and CNPJs;
the README's Arrow UDF on all threads; and the reasons, `explain_cpf(cpf)`,
against `valid_cpf(cpf)` on identifiers as exports have them (four in five
valid). Writes bench/duckdb.md. Asserts nothing.

Run through bench/run.sh, which sets up the environment this needs."""

import os
import random

import duckdb
import pyarrow as pa

import dakvolm_columns

from bench import harness
from testbed.rows import mixed_cnpjs, mixed_cpfs

LENGTHS = {"cpf": 14, "cnpj": 18}


def timed(db, queries, rounds):
    """label -> seconds of each round, the queries interleaved."""
    def run(query):
        return lambda: db.execute(query).fetchall()
    return harness.rounds({label: run(query) for label, query in queries.items()}, rounds)


def main():
    options = harness.arguments(__doc__, "a million rows, fewer rounds")
    rows = 1_000_000 if options.quick else 10_000_000
    rounds = 3 if options.quick else 7
    db = duckdb.connect(config={"allow_unsigned_extensions": True})
    dakvolm_columns.load_duckdb_extension(db)
    db.create_function("udf_cpf", dakvolm_columns.validate_cpf_vorn, ["VARCHAR"], "BOOLEAN", type="arrow")
    db.create_function("udf_cnpj", dakvolm_columns.validate_cnpj_vorn, ["VARCHAR"], "BOOLEAN", type="arrow")
    # Formatted numbers, one in ten with a wrong last digit: distinct rows, so
    # that nothing is learnt from one repeated string.
    db.execute(f"""CREATE TABLE people AS SELECT
        printf('%03d.%03d.%03d-%02d', i % 1000, (i // 1000) % 1000, (i // 1000000) % 1000, i % 97) AS cpf,
        printf('%02d.%03d.%03d/%04d-%02d', i % 100, i % 997, (i // 997) % 1000, i % 9973, i % 89) AS cnpj
        FROM range({rows}) t(i)""")
    everything = os.cpu_count() or 1
    lines = [f"Machine: {harness.machine()}", f"DuckDB {duckdb.__version__}, {rows:,} rows, {rounds} rounds, medians", "",
             "| query | threads | ns a row | × `length` |", "|---|---:|---:|---:|"]
    for threads in (1, everything):
        db.execute(f"SET threads = {threads}")
        for kind, length in LENGTHS.items():
            baseline = f"SELECT count(*) FILTER (WHERE length({kind}) = {length}) FROM people"
            ours = f"SELECT count(*) FILTER (WHERE valid_{kind}({kind})) FROM people"
            udf = f"SELECT count(*) FILTER (WHERE udf_{kind}({kind})) FROM people"
            cases = {f"`length({kind}) = {length}`": baseline, f"`valid_{kind}({kind})`": ours}
            if threads == everything:
                cases[f"the Arrow UDF `udf_{kind}`"] = udf
            times = timed(db, cases, rounds)
            base = times[f"`length({kind}) = {length}`"]
            for label, t in times.items():
                lines.append(f"| {label} | {threads} | {harness.median(t) * 1e9 / rows:.2f} | "
                             f"{harness.ratio(t, base):.2f} |")
    # The reasons: a million distinct mixed identifiers of each kind, repeated
    # to the row count (too many to learn), the queries as a user writes them.
    rng = random.Random(2027)
    distinct = min(rows, 1_000_000)
    cpfs, cnpjs = mixed_cpfs(distinct, rng), mixed_cnpjs(distinct, rng)
    mixed = pa.table({"cpf": cpfs * (rows // distinct), "cnpj": cnpjs * (rows // distinct)})
    db.register("mixed_rows", mixed)
    db.execute("CREATE TABLE mixed AS SELECT * FROM mixed_rows")
    lines += ["", f"Reasons, {rows:,} mixed rows (forms and case, four in five valid)", "",
              "| query | threads | ns a row | × `valid_` |", "|---|---:|---:|---:|"]
    for threads in (1, everything):
        db.execute(f"SET threads = {threads}")
        for kind in LENGTHS:
            cases = {
                f"`count(*) FILTER (WHERE valid_{kind}({kind}))`":
                    f"SELECT count(*) FILTER (WHERE valid_{kind}({kind})) FROM mixed",
                f"`count(*) FILTER (WHERE explain_{kind}({kind}) = 'valid')`":
                    f"SELECT count(*) FILTER (WHERE explain_{kind}({kind}) = 'valid') FROM mixed",
                f"`GROUP BY valid_{kind}({kind})`":
                    f"SELECT valid_{kind}({kind}) AS v, count(*) FROM mixed GROUP BY v",
                f"`GROUP BY explain_{kind}({kind})`":
                    f"SELECT explain_{kind}({kind}) AS why, count(*) FROM mixed GROUP BY why",
            }
            times = timed(db, cases, rounds)
            labels = list(times)
            for i, label in enumerate(labels):
                base = times[labels[i - i % 2]]
                lines.append(f"| {label} | {threads} | {harness.median(times[label]) * 1e9 / rows:.2f} | "
                             f"{harness.ratio(times[label], base):.2f} |")
    harness.report(lines, "duckdb", options.quick)


if __name__ == "__main__":
    main()
