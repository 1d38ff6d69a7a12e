"""The PostgreSQL extension in a server of our own: every row answered as the
scalar functions and the columns' reasons answer it, in serial and parallel
plans, in a LATIN1 database and from many connections at once; domains,
CHECK constraints and indexes built on it; what dropping it does."""

import random
import re

import pytest

import dakvolm
import dakvolm_columns
from testbed import postgres_server
from testbed.rows import TEXTS, identifier_rows, kind_rows, random_texts
from cases import CNPJ_CASES, CPF_CASES


@pytest.fixture(scope="module")
def server():
    try:
        with postgres_server.running() as running:
            running.sql("CREATE EXTENSION dakvolm")
            yield running
    except postgres_server.Unavailable as why:
        pytest.skip(f"no PostgreSQL server to test against: {why}")


def csv_field(text):
    """A text as COPY's CSV reads it: NULL unquoted and empty, a text quoted."""
    return "" if text is None else '"' + text.replace('"', '""') + '"'


def load(server, table, texts, database="postgres"):
    server.sql(f"DROP TABLE IF EXISTS {table}; CREATE TABLE {table} (id integer, text text)", database=database)
    rows = "".join(f"{i},{csv_field(text)}\n" for i, text in enumerate(texts))
    server.sql(f"COPY {table} FROM STDIN (FORMAT csv)", database=database, stdin=rows)


ANSWERS = "valid_cpf(text), valid_cnpj(text), explain_cpf(text), explain_cnpj(text)"


def answers(server, table, database="postgres"):
    """Each row's answers, in the order of its id, as the module gives them."""
    found = server.sql(f"SELECT {ANSWERS} FROM {table} ORDER BY id", database=database)
    read = {"t": True, "f": False, "": None}
    return [(read[cpf], read[cnpj], cpf_reason or None, cnpj_reason or None)
            for cpf, cnpj, cpf_reason, cnpj_reason in found]


def expected(texts):
    def check(validate, text):
        return None if text is None else validate(text)
    return list(zip([check(dakvolm.validate_cpf_vorn, t) for t in texts],
                    [check(dakvolm.validate_cnpj_vorn, t) for t in texts],
                    dakvolm_columns.explain_cpf_vorn(texts), dakvolm_columns.explain_cnpj_vorn(texts)))


def storable(texts):
    """The texts with NUL, which a PostgreSQL text cannot hold, made another
    byte the checks drop."""
    return [None if t is None else t.replace("\x00", "\x01") for t in texts]


@pytest.fixture(scope="module")
def mixed(server):
    """A million mixed rows, NULLs among them, loaded with COPY; their texts
    and the module's answers. (Identifiers are slow to make: 150,000 of
    them, six times over, shuffled.)"""
    texts = storable(identifier_rows(150_000, seed=31) * 6 + random_texts(100_000, seed=32))
    random.Random(33).shuffle(texts)
    load(server, "mixed", texts)
    return texts, expected(texts)


def test_the_check_table_answers_as_the_module(server):
    # The long rows are kept compressed or out of line, and read detoasted.
    texts = storable([text for cases in (CPF_CASES, CNPJ_CASES) for rows in cases.values() for text, _ in rows]
                     + TEXTS + [" " * 1_000_000 + "123.456.789-09", "".join(random.Random(3).choices(
                         "0123456789-. ", k=200_000)) + "12.ABC.345/01DE-35"])
    load(server, "cases", texts)
    assert answers(server, "cases") == expected(texts)


# Each cleaning function in SQL, with the columns module's function that
# answers as it does (a boolean as PostgreSQL prints it).
CLEANING = [("normalize_cpf", "normalize_cpf_vorn"), ("format_cnpj", "format_cnpj_vorn"),
            ("mask_cpf", "mask_cpf_vorn"), ("findings_cnpj", "findings_cnpj_vorn"),
            ("valid_cpf_or_cnpj", "validate_cpf_or_cnpj_vorn"), ("explain_cpf_or_cnpj", "explain_cpf_or_cnpj_vorn"),
            ("format_cpf_or_cnpj", "format_cpf_or_cnpj_vorn"), ("normalize_cnpj", "normalize_cnpj_vorn"),
            ("valid_cpf", "validate_cpf_vorn"), ("explain_cnpj", "explain_cnpj_vorn")]


def shown(value):
    return {True: "t", False: "f", None: ""}.get(value, value) if not isinstance(value, str) else value


@pytest.mark.parametrize("sql, module", CLEANING)
def test_each_cleaning_function_answers_as_the_columns_do(server, sql, module):
    texts = storable(TEXTS[:-1] + identifier_rows(5_000, 34) + ["***.456.789-**", "5681552977", "5681552977.0",
                                                                 "191", "1.23E+10", "CPF 123.456.789-09"] * 50)
    load(server, "cleaning", texts)
    function = getattr(dakvolm_columns, module)
    padding = ", true" if not sql.startswith("findings") else ""
    got = server.sql(f"SELECT {sql}(text), {sql}(text{padding}), {sql}(text, NULL) IS NULL FROM cleaning "
                     "ORDER BY id" if padding else f"SELECT {sql}(text), {sql}(text), true FROM cleaning ORDER BY id")
    plain = function(texts)
    padded = function(texts, pad_zeros=True) if padding else plain
    assert got == [[shown(p), shown(q), "t"] for p, q in zip(plain, padded)]


def test_the_readme_joins_on_normalized_keys_and_publishes_masked(server):
    server.sql("DROP TABLE IF EXISTS payments, people; "
               "CREATE TABLE people (cpf text, name text); CREATE TABLE payments (cpf text, amount numeric); "
               "INSERT INTO people VALUES ('123.456.789-09', 'Ana'), ('5681552977', 'Rui'); "
               "INSERT INTO payments VALUES (' 123 456 789 09 ', 10), ('05681552977', 20), ('123.456.789-00', 30)")
    joined = server.sql("SELECT name, amount, mask_cpf(p.cpf) FROM people p JOIN payments q "
                        "ON normalize_cpf(p.cpf, true) = normalize_cpf(q.cpf, true) ORDER BY amount")
    assert joined == [["Ana", "10", "***.456.789-**"], ["Rui", "20", ""]]


def test_a_million_mixed_rows_answer_as_the_module(server, mixed):
    assert answers(server, "mixed") == mixed[1]


def test_a_parallel_plan_answers_as_a_serial_one(server, mixed):
    query = ("SELECT explain_cnpj(text), count(*) FILTER (WHERE valid_cpf(text)), "
             "count(*) FILTER (WHERE valid_cnpj(text)), count(explain_cpf(text)) FROM mixed GROUP BY 1 ORDER BY 1")
    serial = server.sql(f"SET max_parallel_workers_per_gather = 0; {query}")
    parallel = ("SET parallel_setup_cost = 0; SET parallel_tuple_cost = 0; SET min_parallel_table_scan_size = 0; "
                "SET max_parallel_workers_per_gather = 4; ")
    plan = [row[0].strip() for row in server.sql(f"{parallel} EXPLAIN (ANALYZE, COSTS OFF) {query}")]
    launched = [int(line.split(":")[1]) for line in plan if line.startswith("Workers Launched:")]
    assert any("Parallel Seq Scan" in line for line in plan) and launched and launched[0] >= 2, plan
    assert server.sql(parallel + query) == serial
    groups = {}
    for cpf, cnpj, cpf_reason, cnpj_reason in mixed[1]:
        counts = groups.setdefault(cnpj_reason, [0, 0, 0])
        counts[0] += cpf is True
        counts[1] += cnpj is True
        counts[2] += cpf_reason is not None
    # psql shows NULL empty; it sorts last.
    assert serial == [[reason or "", *map(str, counts)]
                      for reason, counts in sorted(groups.items(), key=lambda group: (group[0] is None, group[0] or ""))]


@pytest.mark.parametrize("schema, column, constraint", [
    ("CREATE DOMAIN cpf AS text CHECK (valid_cpf(VALUE)); CREATE TABLE people (id integer, cpf cpf)",
     "people(id, cpf)", "cpf_check"),
    ("CREATE TABLE firms (id integer, cnpj text CONSTRAINT cnpj_is_valid CHECK (valid_cnpj(cnpj)))",
     "firms(id, cnpj)", "cnpj_is_valid"),
], ids=["domain", "check constraint"])
def test_a_constraint_refuses_invalid_rows_by_its_name_and_keeps_valid_ones(server, schema, column, constraint):
    server.sql("DROP TABLE IF EXISTS people, firms; DROP DOMAIN IF EXISTS cpf; " + schema)
    valid = "'123.456.789-09'" if "cpf" in column else "'12.ABC.345/01de-35'"
    server.sql(f"INSERT INTO {column} VALUES (1, {valid}), (2, NULL)")
    for invalid in ("'123.456.789-00'", "'12.ABC.345/01DE-36'", "''"):
        refused = server.psql("-c", f"INSERT INTO {column} VALUES (3, {invalid})", check=False)
        assert refused.returncode != 0 and f'violates check constraint "{constraint}"' in refused.stderr
    copied = server.psql("-c", f"COPY {column} FROM STDIN (FORMAT csv)", check=False,
                         stdin=f"4,{valid[1:-1]}\n5,111.111.111-11\n")
    assert copied.returncode != 0 and f'"{constraint}"' in copied.stderr
    table = column.split("(")[0]
    assert server.sql(f"SELECT id FROM {table} ORDER BY id") == [["1"], ["2"]]


def test_a_database_owner_installs_it_and_dropping_it_asks_for_cascade_then_drops_what_uses_it(server):
    # The extension is trusted: the owner of a database, no superuser, may install it.
    server.sql("DROP DATABASE IF EXISTS clerks")
    server.sql("DROP ROLE IF EXISTS clerk")
    server.sql("CREATE ROLE clerk LOGIN")
    server.sql("CREATE DATABASE clerks OWNER clerk")
    try:
        def as_clerk(statements, check=True):
            return server.psql("-c", statements, database="clerks", user="clerk", check=check)

        as_clerk("CREATE EXTENSION dakvolm; CREATE TABLE firms (cnpj text CHECK (valid_cnpj(cnpj)), "
                 "cnpj_ok boolean GENERATED ALWAYS AS (valid_cnpj(cnpj)) STORED); "
                 "CREATE INDEX firms_reason ON firms (explain_cnpj(cnpj)); "
                 "INSERT INTO firms VALUES ('12.ABC.345/01DE-35'), ('11.222.333/0001-81'); "
                 "CREATE TABLE sorted (cnpj text) PARTITION BY LIST (explain_cnpj(cnpj)); "
                 "CREATE TABLE sorted_rest PARTITION OF sorted DEFAULT; INSERT INTO sorted VALUES ('1')")
        refused = as_clerk("DROP EXTENSION dakvolm", check=False)
        assert refused.returncode != 0 and "other objects depend on it" in refused.stderr
        as_clerk("DROP EXTENSION dakvolm CASCADE")
        # The rows stay; the constraint, the index, the generated column and
        # the table partitioned by a reason (its rows with it) went with the
        # functions, as the README warns.
        as_clerk("INSERT INTO firms VALUES ('not a CNPJ')")
        assert server.sql("SELECT count(*) FROM firms", database="clerks") == [["3"]]
        assert server.sql("SELECT count(*) FROM pg_indexes WHERE indexname = 'firms_reason'",
                          database="clerks") == [["0"]]
        assert server.sql("SELECT string_agg(attname, ',') FROM pg_attribute WHERE attrelid = 'firms'::regclass "
                          "AND attnum > 0 AND NOT attisdropped", database="clerks") == [["cnpj"]]
        assert server.sql("SELECT count(*) FROM pg_class WHERE relname LIKE 'sorted%'",
                          database="clerks") == [["0"]]
        # The owner chooses the schema when creating it; it is not moved after.
        as_clerk("CREATE SCHEMA ids; CREATE EXTENSION dakvolm WITH SCHEMA ids")
        assert server.sql("SELECT ids.valid_cpf('123.456.789-09')", database="clerks", user="clerk") == [["t"]]
        moved = as_clerk("ALTER EXTENSION dakvolm SET SCHEMA public", check=False)
        assert moved.returncode != 0 and 'extension "dakvolm" does not support SET SCHEMA' in moved.stderr
    finally:
        server.sql("DROP DATABASE clerks")
        server.sql("DROP ROLE clerk")


def test_an_expression_index_answers_the_query_it_serves(server, mixed):
    server.sql("CREATE INDEX IF NOT EXISTS mixed_reason ON mixed (explain_cpf(text)); ANALYZE mixed")
    query = "SELECT count(*) FROM mixed WHERE explain_cpf(text) = 'repeated'"
    plan = "\n".join(row[0] for row in server.sql(f"SET enable_seqscan = off; EXPLAIN {query}"))
    assert "mixed_reason" in plan, plan
    assert server.sql(query) == [[str(sum(answer[2] == "repeated" for answer in mixed[1]))]]


def test_a_latin1_database_answers_as_the_module(server):
    server.sql("DROP DATABASE IF EXISTS latin")
    server.sql("CREATE DATABASE latin TEMPLATE template0 ENCODING 'LATIN1' LC_COLLATE 'C' LC_CTYPE 'C'")
    server.sql("CREATE EXTENSION dakvolm", database="latin")
    texts = [t for t in storable(TEXTS) if t is None or all(ord(c) < 256 for c in t)] + [
        "CPF nº 123.456.789-09", "CNPJ nº 12.ABC.345/01DE-35 (São Paulo)", "ª11.222.333/0001-81º", "123.456.789-0é9",
        "12.ÀBC.345/01DE-35", "1234567890ÿ9"]
    load(server, "latin_rows", texts, database="latin")
    assert server.sql("SELECT octet_length(text) FROM latin_rows WHERE text LIKE 'CPF%'", database="latin") == [["21"]]
    assert answers(server, "latin_rows", database="latin") == expected(texts)


def test_many_connections_at_once_answer_as_the_module(server):
    batches = [storable(identifier_rows(500, seed=100 + k)) for k in range(60)]
    clients = []
    for batch in batches:
        array = "ARRAY[" + ",".join("'" + t.replace("'", "''") + "'" for t in batch) + "]"
        clients.append(server.popen(f"SELECT valid_cpf(t), valid_cnpj(t) FROM unnest({array}) WITH ORDINALITY AS u(t, i) "
                                    "ORDER BY i"))
    for client, batch in zip(clients, batches):
        out, err = client.communicate(timeout=120)
        assert client.returncode == 0, err
        found = [line.split("\t") for line in out.splitlines()]
        assert found == [["t" if dakvolm.validate_cpf_vorn(t) else "f", "t" if dakvolm.validate_cnpj_vorn(t) else "f"]
                         for t in batch]


def readme_blocks():
    readme = (postgres_server.ROOT / "README.md").read_text()
    return [block for block in re.findall(r"```sql\n(.*?)```", readme, re.S) if block.startswith("-- psql\n")]


@pytest.mark.parametrize("block", readme_blocks())
def test_the_readme_example_runs_and_answers_as_it_says(server, block):
    """Each statement runs; a comment under a query gives its rows (", "
    between rows, " | " between fields); one that starts with ERROR, the
    error of the statement commented out above it."""
    server.sql("DROP DATABASE IF EXISTS readme")
    server.sql("CREATE DATABASE readme")
    try:
        done = server.psql("-e", database="readme", stdin=block, check=False)
        assert done.returncode == 0, done.stderr
        lines = block.splitlines()
        for above, line in zip(lines, lines[1:]):
            if line.startswith("-- ERROR:"):
                refused = server.psql("-c", above.removeprefix("-- "), database="readme", check=False)
                assert line.removeprefix("-- ") in refused.stderr, refused.stderr
            elif above.startswith("SELECT") and line.startswith("-- "):
                rows = [[field.replace("NULL", "") for field in row.split(" | ")]
                        for row in line.removeprefix("-- ").split(", ")]
                assert server.sql(above, database="readme") == rows, above
    finally:
        server.sql("DROP DATABASE readme")


# The identifiers of the table beyond the CPF and the CNPJ.
OTHER_KINDS = [name for name, _, _ in dakvolm_columns._kinds if name not in ("cpf", "cnpj", "cpf_or_cnpj")]


@pytest.mark.parametrize("kind", OTHER_KINDS)
def test_every_identifier_of_the_table_answers_in_sql_as_the_columns_do(server, kind):
    texts = kind_rows(kind, 500, 13)
    load(server, f"rows_{kind}", texts)
    verbs = {"valid": "validate", "explain": "explain", "normalize": "normalize", "format": "format",
             "findings": "findings"}
    got = server.sql("SELECT " + ", ".join(f"{sql}_{kind}(text)" for sql in verbs) + ", "
                     f"normalize_{kind}(text, true) FROM rows_{kind} ORDER BY id")
    want = [getattr(dakvolm_columns, f"{verb}_{kind}_vorn")(texts) for verb in verbs.values()]
    want.append(getattr(dakvolm_columns, f"normalize_{kind}_vorn")(texts, pad_zeros=True))
    assert got == [[shown(v) for v in row] for row in zip(*want)]
