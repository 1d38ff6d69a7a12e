"""The DuckDB extension: valid_cpf and valid_cnpj in SQL, every row answered as
the scalar functions answer it, explain_cpf and explain_cnpj giving the
reasons the columns give, from Python and from DuckDB's own shell."""

import pathlib
import random
import shutil
import subprocess
import sys
import threading

import pytest

import dakvolm
import dakvolm_columns
from testbed.rows import TEXTS, identifier_rows, kind_rows, random_texts

duckdb = pytest.importorskip("duckdb")
pa = pytest.importorskip("pyarrow")
EXTENSION = pathlib.Path(dakvolm_columns.__file__).with_name("dakvolm.duckdb_extension")
pytestmark = pytest.mark.skipif(not EXTENSION.is_file(), reason="this install was built without the DuckDB extension")


def connection():
    db = duckdb.connect(config={"allow_unsigned_extensions": True})
    dakvolm_columns.load_duckdb_extension(db)
    return db


def hostile_rows(count, seed):
    """Short and long strings, non-ASCII, NUL inside, around real identifiers."""
    rng = random.Random(seed)
    pieces = ["123.456.789-09", "12.ABC.345/01DE-35", "0", "9", "A", "z", "é", "\x00", "１", " ", "-" * 40]
    return [None if rng.random() < 0.1 else "".join(rng.choice(pieces) for _ in range(rng.randrange(5)))
            for _ in range(count)]


def table_of(db, rows):
    db.register("rows", pa.table({"i": range(len(rows)), "text": pa.array(rows, pa.string())}))
    db.execute("CREATE OR REPLACE TABLE people AS SELECT * FROM rows")


@pytest.mark.parametrize("rows", [
    pytest.param(TEXTS, id="the table of cases"),
    pytest.param(random_texts(20_000, 3) + identifier_rows(20_000, 4) + hostile_rows(1_000_000, 5),
                 id="a million mixed rows"),
])
def test_every_row_gets_the_scalar_answer_and_its_reason(rows):
    db = connection()
    table_of(db, rows)
    got = db.execute("SELECT valid_cpf(text), valid_cnpj(text), explain_cpf(text), explain_cnpj(text) "
                     "FROM people ORDER BY i").fetchall()
    want = [(None, None) if t is None else (dakvolm.validate_cpf_vorn(t), dakvolm.validate_cnpj_vorn(t))
            for t in rows]
    reasons = zip(dakvolm_columns.explain_cpf_vorn(rows), dakvolm_columns.explain_cnpj_vorn(rows))
    assert got == [answers + why for answers, why in zip(want, reasons)]


# Each cleaning function in SQL, with the columns module's function that
# answers as it does.
CLEANING = [("normalize_cpf", "normalize_cpf_vorn"), ("format_cnpj", "format_cnpj_vorn"),
            ("mask_cpf", "mask_cpf_vorn"), ("findings_cpf", "findings_cpf_vorn"),
            ("findings_cnpj", "findings_cnpj_vorn"), ("valid_cpf_or_cnpj", "validate_cpf_or_cnpj_vorn"),
            ("explain_cpf_or_cnpj", "explain_cpf_or_cnpj_vorn"), ("normalize_cpf_or_cnpj", "normalize_cpf_or_cnpj_vorn"),
            ("format_cpf_or_cnpj", "format_cpf_or_cnpj_vorn"), ("format_cpf", "format_cpf_vorn"),
            ("valid_cnpj", "validate_cnpj_vorn"), ("explain_cpf", "explain_cpf_vorn")]


@pytest.mark.parametrize("sql, module", CLEANING)
def test_each_cleaning_function_answers_as_the_columns_do(sql, module):
    rows = TEXTS + identifier_rows(30_000, 6) + random_texts(30_000, 7) + [
        "***.456.789-**", "5681552977", "5681552977.0", "191", "1.23E+10"] * 1_000
    pads = [i % 3 == 0 for i in range(len(rows))]
    db = connection()
    db.register("rows", pa.table({"i": range(len(rows)), "text": pa.array(rows, pa.string()), "pad": pads}))
    function = getattr(dakvolm_columns, module)
    padding = ", pad" if not sql.startswith("findings") else ""
    got = db.execute(f"SELECT {sql}(text), {sql}(text{padding}) FROM rows ORDER BY i").fetchall()
    plain = function(rows)
    padded = function(rows, pad_zeros=True) if padding else plain
    assert got == [(p, q if pad else p) for p, q, pad in zip(plain, padded, pads)]


def test_a_missing_pad_zeros_is_a_missing_answer():
    assert connection().execute("SELECT normalize_cpf('5681552977', NULL), valid_cpf('12345678909', NULL), "
                                "normalize_cpf('5681552977', true), typeof(findings_cpf('1')), "
                                "typeof(normalize_cnpj('1'))").fetchone() == (
        None, None, "05681552977", "ENUM('none', 'masked', 'lost leading zeros', 'number as text')", "VARCHAR")


def test_the_reasons_are_an_enum_of_the_identifiers_own():
    db = connection()
    type_name = db.execute("SELECT typeof(explain_cnpj('1'))").fetchone()[0]
    assert type_name == "ENUM('valid', 'length', 'repeated', 'first check digit', 'second check digit')"
    assert db.execute("SELECT typeof(explain_titulo('1'))").fetchone()[0] == (
        "ENUM('valid', 'length', 'state code', 'first check digit', 'second check digit')")
    counts = db.execute("SELECT explain_cpf(t) AS why, count(*) FROM (VALUES ('123.456.789-09'), ('1'), (NULL), "
                        "('123.456.789-00')) v(t) GROUP BY why ORDER BY why").fetchall()
    assert counts == [("valid", 1), ("length", 1), ("second check digit", 1), (None, 1)]


def test_many_threads_at_once_answer_as_one():
    db = connection()
    db.execute("SET threads = 8")
    db.execute("CREATE TABLE many AS SELECT CASE WHEN i % 3 = 0 THEN '123.456.789-09' WHEN i % 3 = 1 THEN NULL "
               "ELSE '12.ABC.345/01DE-35' END AS text FROM range(3000000) t(i)")
    counts = []

    def count():
        counts.append(db.cursor().execute(
            "SELECT count(*) FILTER (WHERE valid_cpf(text)), count(*) FILTER (WHERE valid_cnpj(text)), "
            "count(valid_cpf(text)) FROM many").fetchone())

    threads = [threading.Thread(target=count) for _ in range(4)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert counts == [(1_000_000, 1_000_000, 2_000_000)] * 4


@pytest.mark.parametrize("query, message", [
    ("SELECT valid_cpf(12345678909)", "valid_cpf(INTEGER_LITERAL)"),
    ("SELECT valid_cnpj('a', true, 'b')", "valid_cnpj(STRING_LITERAL, BOOLEAN, STRING_LITERAL)"),
    ("SELECT valid_cpf()", "valid_cpf()"),
])
def test_a_wrong_argument_is_duckdbs_own_binder_error(query, message):
    with pytest.raises(duckdb.BinderException, match=r"No function matches") as caught:
        connection().execute(query)
    assert message in str(caught.value) and "valid_" in str(caught.value)


def test_loaded_twice_it_still_answers():
    db = connection()
    dakvolm_columns.load_duckdb_extension(db)
    db.execute(f"LOAD '{EXTENSION}'")
    assert db.execute("SELECT valid_cpf('123.456.789-09'), valid_cpf(NULL)").fetchone() == (True, None)


def test_a_connection_that_refuses_unsigned_extensions_says_how_to_allow_them():
    with pytest.raises(duckdb.IOException, match="allow_unsigned_extensions") as caught:
        dakvolm_columns.load_duckdb_extension(duckdb.connect())
    assert caught.value.__notes__ == ["dakvolm's extension is not signed by DuckDB: open the connection with "
                                      "duckdb.connect(config={\"allow_unsigned_extensions\": True}) to load it"]


@pytest.mark.parametrize("field, value, message", [
    (3, b"v9.0.0", "built for DuckDB C API version 'v9.0.0'"),
    (2, b"windows_amd64", "windows_amd64"),
], ids=["a C interface from the future", "another platform"])
def test_a_duckdb_it_was_not_built_for_refuses_it_with_its_own_message(tmp_path, field, value, message):
    # Field k of the footer (from 1) ends 256 + 32 (k - 1) bytes before the file does.
    data = bytearray(EXTENSION.read_bytes())
    at = len(data) - 256 - 32 * field
    data[at:at + 32] = value.ljust(32, b"\0")
    copy = tmp_path / "dakvolm.duckdb_extension"
    copy.write_bytes(bytes(data))
    with pytest.raises(duckdb.Error, match=message):
        duckdb.connect(config={"allow_unsigned_extensions": True}).execute(f"LOAD '{copy}'")


def damaged(data, how):
    middle = len(data) // 2
    if how == "one byte changed":
        return data[:middle] + bytes([data[middle] ^ 0x40]) + data[middle + 1:]
    if how == "16 bytes changed, footer intact":
        return data[:middle] + bytes(b ^ 0xFF for b in data[middle:middle + 16]) + data[middle + 16:]
    if how == "cut short":
        return data[:-1]
    if how == "one byte longer":
        return data + b"\0"
    return data


# DuckDB runs an unsigned extension's code unchecked: the module checks the
# file against the digest it was built with, in a copy of the installed pair
# of files whose extension is damaged (a crash would end only the child).
LOAD_COPY = """
    import sys
    sys.path.insert(0, {folder!r})
    import duckdb, dakvolm_columns
    assert dakvolm_columns.__file__.startswith({folder!r})
    db = duckdb.connect(config={{"allow_unsigned_extensions": True}})
    # Whether the extension file was opened to be read (for its digest).
    opened = []
    sys.addaudithook(lambda event, args: event == "open" and str(args[0]).endswith(".duckdb_extension") and
                     opened.append(args[0]))
    try:
        dakvolm_columns.load_duckdb_extension(db)
    except OSError as e:
        print(type(e).__name__, e)
    else:
        print(db.execute("SELECT valid_cpf('123.456.789-09')").fetchone())
    print("read" if opened else "unread")
"""


@pytest.mark.parametrize("how", ["intact", "one byte changed", "16 bytes changed, footer intact", "cut short",
                                 "one byte longer"])
def test_a_damaged_extension_file_is_refused_before_duckdb_loads_it(tmp_path, run_python, how):
    shutil.copy(dakvolm_columns.__file__, tmp_path)
    copy = tmp_path / EXTENSION.name
    built = EXTENSION.read_bytes()
    copy.write_bytes(damaged(built, how))
    assert (copy.read_bytes() == built) == (how == "intact")
    status, out, err = run_python(LOAD_COPY.format(folder=str(tmp_path)))
    assert (status, err) == (0, "")
    # A file of another size is refused unread (a sparse file of gigabytes
    # would take its time to hash).
    read = "unread" if how in ("cut short", "one byte longer") else "read"
    if how == "intact":
        assert out == f"(True,)\n{read}\n"
    else:
        assert out == (f"OSError dakvolm's DuckDB extension {copy} is not the file dakvolm was built with "
                       "(it differs from its size or SHA-256 at build time: damaged or replaced), so it was not "
                       f"loaded: reinstall dakvolm\n{read}\n")


@pytest.mark.parametrize("what, make", [
    ("a folder", lambda path: path.mkdir()),
    ("a device", lambda path: path.symlink_to("/dev/zero")),
])
def test_what_is_no_extension_file_is_named_so(tmp_path, run_python, what, make):
    shutil.copy(dakvolm_columns.__file__, tmp_path)
    make(tmp_path / EXTENSION.name)
    status, out, err = run_python(LOAD_COPY.format(folder=str(tmp_path)))
    assert (status, err) == (0, "")
    assert out == (f"OSError dakvolm's DuckDB extension {tmp_path / EXTENSION.name} is {what}, not the file "
                   "dakvolm was built with, so it was not loaded: reinstall dakvolm\nunread\n")


def test_the_shell_loads_it_as_its_docs_say():
    shell = shutil.which("duckdb", path=str(pathlib.Path(sys.executable).parent))
    if shell is None:
        pytest.skip("needs DuckDB's shell (the duckdb-cli package)")
    script = (f"LOAD '{EXTENSION}';\n"
              "SELECT valid_cpf('123.456.789-09') AS cpf, valid_cnpj('12.ABC.345/01DE-36') AS cnpj, "
              "valid_cpf(NULL) AS missing;\n")
    result = subprocess.run([shell, "-unsigned", "-csv"], input=script, capture_output=True, text=True, timeout=60)
    assert result.returncode == 0, result.stderr
    assert result.stdout.splitlines() == ["cpf,cnpj,missing", "true,false,NULL"]


# The identifiers of the table beyond the CPF and the CNPJ.
OTHER_KINDS = [name for name, _, _ in dakvolm_columns._kinds if name not in ("cpf", "cnpj", "cpf_or_cnpj")]


@pytest.mark.parametrize("kind", OTHER_KINDS)
def test_every_identifier_of_the_table_answers_in_sql_as_the_columns_do(kind):
    rows = kind_rows(kind, 2_000, 12) + [None]
    db = connection()
    db.register("rows", pa.table({"i": range(len(rows)), "text": pa.array(rows, pa.string())}))
    verbs = {"valid": "validate", "explain": "explain", "normalize": "normalize", "format": "format",
             "findings": "findings"}
    got = db.execute("SELECT " + ", ".join(f"{sql}_{kind}(text)" for sql in verbs) + ", "
                     f"normalize_{kind}(text, true) FROM rows ORDER BY i").fetchall()
    want = [getattr(dakvolm_columns, f"{verb}_{kind}_vorn")(rows) for verb in verbs.values()]
    want.append(getattr(dakvolm_columns, f"normalize_{kind}_vorn")(rows, pad_zeros=True))
    assert got == list(zip(*want))
