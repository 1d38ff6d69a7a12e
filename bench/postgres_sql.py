"""Measures the PostgreSQL extension in a server of its own: `SELECT count(*)
FILTER (WHERE valid_cpf(cpf)) FROM t` against the same query with
`length(cpf) = 14` over 10 million formatted, distinct rows (CNPJs alike,
with 18), on one process and with parallel workers; and against a
hand-written PL/pgSQL validator (bench/postgres_plpgsql.sql) on the first
200,000 of them, and on mixed rows (forms, case, four in five valid).
Times are the server's own (EXPLAIN ANALYZE's execution time), the
queries interleaved, medians of each round's ratios. Writes bench/postgres.md. Asserts nothing,
but says where the PL/pgSQL validators answer otherwise.

Run through bench/run.sh, which sets up the environment this needs."""

import os
import random

from bench import harness
from testbed import postgres_server
from testbed.rows import mixed_cnpjs, mixed_cpfs

HERE = harness.HERE

LENGTHS = {"cpf": 14, "cnpj": 18}
FORMATTED = ("lpad((i % 1000)::text, 3, '0') || '.' || lpad((i / 1000 % 1000)::text, 3, '0') || '.' || "
             "lpad((i / 1000000 % 1000)::text, 3, '0') || '-' || lpad((i % 97)::text, 2, '0') AS cpf, "
             "lpad((i % 100)::text, 2, '0') || '.' || lpad((i % 997)::text, 3, '0') || '.' || "
             "lpad((i / 997 % 1000)::text, 3, '0') || '/' || lpad((i % 9973)::text, 4, '0') || '-' || "
             "lpad((i % 89)::text, 2, '0') AS cnpj")


def execution_seconds(server, query, settings):
    plan = server.sql(f"{settings} EXPLAIN (ANALYZE, TIMING OFF, COSTS OFF) {query}")
    line, = (row[0] for row in plan if row[0].startswith("Execution Time:"))
    return float(line.split()[2]) / 1000


def table_lines(server, table, rows, cases, rounds, settings, base_label):
    """A line a query: its median time a row, and the median of its rounds'
    ratios to the baseline's (the machine's pace drifts between rounds). Each
    query's time is the server's own."""
    times = harness.rounds({label: lambda q=query: execution_seconds(server, q, settings)
                            for label, query in cases.items()}, rounds)
    return [f"| {label} | {table} | {harness.median(t) * 1e9 / rows:.1f} | "
            f"{harness.ratio(t, times[base_label]):.2f} |" for label, t in times.items()]


def main():
    options = harness.arguments(__doc__, "a million rows, fewer rounds")
    rows = 1_000_000 if options.quick else 10_000_000
    small = 20_000 if options.quick else 200_000
    rounds = 3 if options.quick else 11
    workers = min(os.cpu_count() or 1, 8)
    settings = {"shared_buffers": "'2GB'", "max_parallel_workers": str(workers), "jit": "off"}
    try:
        lines = measure(settings, rows, small, rounds, workers)
    except postgres_server.Unavailable as why:
        print(f"PostgreSQL: skipped, no server to measure: {why}")
        return
    harness.report(lines, "postgres", options.quick)


def measure(settings, rows, small, rounds, workers):
    with postgres_server.running(settings.items()) as server:
        server.sql("CREATE EXTENSION dakvolm")
        server.psql("-f", str(HERE / "postgres_plpgsql.sql"))
        server.sql(f"CREATE TABLE people AS SELECT {FORMATTED} FROM generate_series(0, {rows - 1}) AS i")
        server.sql(f"CREATE TABLE few AS SELECT * FROM people LIMIT {small}")
        rng = random.Random(2027)
        distinct = small
        mixed = "".join(f"{cpf}\t{cnpj}\n" for cpf, cnpj in zip(mixed_cpfs(distinct, rng), mixed_cnpjs(distinct, rng)))
        server.sql("CREATE TABLE mixed (cpf text, cnpj text)")
        server.sql("COPY mixed FROM STDIN", stdin=mixed)
        server.psql("-c", "VACUUM ANALYZE people", "-c", "VACUUM ANALYZE few", "-c", "VACUUM ANALYZE mixed")
        # Read once, so that every round finds the tables in shared buffers.
        server.sql("SELECT count(*) FROM people")
        version = server.sql("SHOW server_version")[0][0]
        lines = [f"Machine: {harness.machine()}", f"PostgreSQL {version}, server times (EXPLAIN ANALYZE), {rounds} rounds, "
                 "medians of each round's ratios; jit off", "", "| query | table | ns a row | × `length` |", "|---|---|---:|---:|"]
        serial = "SET max_parallel_workers_per_gather = 0;"
        parallel = (f"SET max_parallel_workers_per_gather = {workers}; SET parallel_setup_cost = 0; "
                    "SET parallel_tuple_cost = 0;")
        disagreements = []
        for kind, length in LENGTHS.items():
            count = "SELECT count(*) FILTER (WHERE {}) FROM {}"
            baseline = f"`length({kind}) = {length}`"
            ours, theirs = f"`valid_{kind}({kind})`", f"PL/pgSQL `plpgsql_valid_{kind}({kind})`"
            # length() counts characters; octet_length() only reads the header.
            tests = {baseline: f"length({kind}) = {length}", f"`octet_length({kind}) = {length}`":
                     f"octet_length({kind}) = {length}", ours: f"valid_{kind}({kind})",
                     theirs: f"plpgsql_valid_{kind}({kind})"}
            big = {label: count.format(test, "people") for label, test in tests.items() if label != theirs}
            lines += table_lines(server, f"{rows:,} formatted", rows, big, rounds, serial, baseline)
            lines += table_lines(server, f"{rows:,} formatted, {workers} workers", rows, big, rounds, parallel, baseline)
            for table in ("few", "mixed"):
                cases = {label: count.format(test, table) for label, test in tests.items()}
                name = f"{small:,} formatted" if table == "few" else f"{small:,} mixed"
                lines += table_lines(server, name, small, cases, rounds, serial, baseline)
                answers = server.sql(f"SELECT count(*) FROM {table} WHERE valid_{kind}({kind}) IS DISTINCT FROM "
                                     f"plpgsql_valid_{kind}({kind})")[0][0]
                if answers != "0":
                    disagreements.append(f"plpgsql_valid_{kind} answers {answers} rows of {table} otherwise")
        lines += [""] + (disagreements or ["The PL/pgSQL validators answer every row as the extension does."])
    return lines


if __name__ == "__main__":
    main()
