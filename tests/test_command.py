"""dakvolm-check as a user runs it: the installed command on files of each
format, its summaries, exit statuses, invalid rows and errors."""

import csv
import fcntl
import gzip
import json
import os
import pathlib
import pty
import re
import shutil
import signal
import struct
import subprocess
import sys
import termios
import time

import pytest

import dakvolm_columns
from testbed import reference

pa = pytest.importorskip("pyarrow")
pytest.importorskip("tqdm")
import pyarrow.csv as pa_csv  # noqa: E402
import pyarrow.parquet as pq  # noqa: E402

COMMAND = shutil.which("dakvolm-check", path=str(pathlib.Path(sys.executable).parent))
pytestmark = pytest.mark.skipif(COMMAND is None, reason="dakvolm-check is not installed beside this interpreter")

# A bare CPF with a leading zero, valid only if it stays text.
ZERO_CPF = reference.complete_cpf("012345678")
ROWS = {
    "id": ["1", "2", "3", "4", "5", "6"],
    "nome": ["Ana", "Bruno; Jr.", "Carla", "Davi", "Eva", "Fábio"],
    "cpf": ["123.456.789-09", ZERO_CPF, "123.456.789-00", None, "111.111.111-11", "12345678909"],
    "cnpj": ["12.ABC.345/01DE-35", "12.ABC.345/01DE-36", None, "99.999.999/9999-62", "12abc34501de35", None],
}
SUMMARY = {"cpf": {"rows": 6, "valid": 3, "invalid": 2, "missing": 1},
           "cnpj": {"rows": 6, "valid": 3, "invalid": 1, "missing": 2}}
INVALID = [2, 3, 5]  # the rows (from 1) with an invalid CPF or CNPJ
REASONS = {"cpf": reference.reason_cpf, "cnpj": reference.reason_cnpj}


def counts(column):
    """A column's rows, valid, invalid and missing in the summary."""
    return column["rows"], column["valid"], column["invalid"], column["missing"]


def run(*arguments, cwd=None):
    return subprocess.run([COMMAND, *map(str, arguments)], capture_output=True, text=True, cwd=cwd, timeout=120)


def write_csv(path, delimiter=",", rows=ROWS, opener=open):
    names = list(rows)
    with opener(path, "wt", encoding="utf-8", newline="") as file:
        file.write(delimiter.join(names) + "\n")
        for values in zip(*rows.values()):
            file.write(delimiter.join(_field(v, delimiter) for v in values) + "\n")


def _field(value, delimiter, empty=""):
    if value is None:
        return empty
    return f'"{value}"' if delimiter in value or "\n" in value else value


def write_quoted_empties(path):
    with open(path, "w", encoding="utf-8") as file:
        file.write(",".join(ROWS) + "\n")
        for values in zip(*ROWS.values()):
            file.write(",".join(_field(v, ",", '""') for v in values) + "\n")


# An empty text is missing in every format, as an empty CSV field is.
EMPTIES = {k: ["" if v is None else v for v in values] for k, values in ROWS.items()}


def write_zstd_csv(path):
    write_csv(path.with_suffix(""), ";")
    with pa.CompressedOutputStream(str(path), "zstd") as out:
        out.write(path.with_suffix("").read_bytes())


def write_jsonl(path):
    with open(path, "w", encoding="utf-8") as file:
        for values in zip(*ROWS.values()):
            file.write(json.dumps({k: v for k, v in zip(ROWS, values)}, ensure_ascii=False) + "\n")


FORMATS = {
    "people.csv": lambda p: write_csv(p),
    "people.csv (semicolons)": lambda p: write_csv(p, ";"),
    "people.tsv": lambda p: write_csv(p, "\t"),
    "people.csv.gz": lambda p: write_csv(p, ";", opener=gzip.open),
    "people.csv.zst": write_zstd_csv,
    "people.csv (quoted empty fields)": write_quoted_empties,
    "people.parquet": lambda p: pq.write_table(pa.table(ROWS), p),
    "people.parquet (empty strings)": lambda p: pq.write_table(pa.table(EMPTIES), p),
    "people.jsonl": write_jsonl,
    "people (no suffix, a CSV)": lambda p: write_csv(p, ";"),
}


def made(tmp_path, name):
    path = tmp_path / name.split(" ")[0]
    FORMATS[name](path)
    return path


@pytest.mark.parametrize("name", FORMATS)
def test_every_format_gives_the_same_summary(tmp_path, name):
    result = run(made(tmp_path, name), "--cpf", "cpf", "--cnpj", "cnpj", "--json")
    assert result.returncode == 1, result.stderr
    summary = json.loads(result.stdout)
    assert {c["column"]: {k: c[k] for k in ("rows", "valid", "invalid", "missing")}
            for c in summary["columns"]} == SUMMARY
    assert summary["rows"] == 6 and result.stderr == ""


def test_the_summary_names_each_column_and_its_counts(tmp_path):
    result = run(made(tmp_path, "people.csv"), "--cpf", "cpf", "--cnpj", "cnpj", "--cpf", "id")
    lines = result.stdout.splitlines()
    assert re.fullmatch(r".*people\.csv: 6 rows, in [0-9.]+ s \([0-9,]+ rows/s\)", lines[0])
    assert lines[1].split() == ["column", "kind", "valid", "invalid", "masked", "missing"]
    assert lines[2].split() == ["cpf", "CPF", "3", "50.0", "%", "2", "33.3", "%", "0", "0.0", "%", "1", "16.7", "%"]
    assert lines[3].strip() == "invalid: repeated 1, second check digit 1"
    assert lines[5].split()[:8] == ["cnpj", "CNPJ", "3", "50.0", "%", "1", "16.7", "%"]
    assert [line.split()[:5] for line in lines if line.startswith("  id ")] == [["id", "CPF", "0", "0.0", "%"]]
    assert "invalid: length 6" in [line.strip() for line in lines]


def test_a_quoted_line_break_is_part_of_its_field(tmp_path):
    # Over 2 MB of them: past the reader's 1 MiB blocks too.
    path = tmp_path / "notes.csv"
    write_csv(path, rows={"nome": ["Ana\nMaria de Souza"] * 60_000, "cpf": ["123.456.789-09"] * 60_000})
    result = run(path, "--cpf", "cpf", "--json")
    assert result.returncode == 0, result.stderr
    assert json.loads(result.stdout)["columns"][0]["valid"] == 60_000


def test_every_present_identifier_valid_exits_0_and_leading_zeros_stay(tmp_path):
    path = tmp_path / "zeros.csv"
    write_csv(path, rows={"cpf": [ZERO_CPF, None, "012.345.678-" + ZERO_CPF[-2:]]})
    result = run(path, "--cpf", "cpf", "--json")
    assert result.returncode == 0, result.stdout + result.stderr
    assert json.loads(result.stdout)["columns"][0]["valid"] == 2


@pytest.mark.parametrize("out, read", [
    # In the input's own delimiter.
    ("bad.csv", lambda p: pa_csv.read_csv(p, parse_options=pa_csv.ParseOptions(delimiter=";"),
                                          convert_options=pa_csv.ConvertOptions(
        column_types={"row": pa.int64(), "id": pa.string()}, strings_can_be_null=True)).to_pylist()),
    ("bad.parquet", lambda p: pq.read_table(p).to_pylist()),
    ("bad.jsonl", lambda p: [json.loads(line) for line in p.read_text().splitlines()]),
    ("bad.jsonl.gz", lambda p: [json.loads(line) for line in gzip.decompress(p.read_bytes()).splitlines()]),
    ("bad.jsonl.zst", lambda p: [json.loads(line) for line in pa.CompressedInputStream(str(p), "zstd").read()
                                 .splitlines()]),
], ids=["csv", "parquet", "jsonl", "gzip", "zstd"])
def test_the_invalid_rows_are_written_whole_with_their_row_numbers(tmp_path, out, read):
    result = run(made(tmp_path, "people.csv (semicolons)"), "--cpf", "cpf", "--cnpj", "cnpj",
                 "--invalid-rows", tmp_path / out)
    assert result.returncode == 1, result.stderr
    expected = [{"row": r, **{k: ROWS[k][r - 1] for k in ROWS},
                 **{f"{k}_reason": ROWS[k][r - 1] and check(ROWS[k][r - 1]) for k, check in REASONS.items()}}
                for r in INVALID]
    assert read(tmp_path / out) == expected
    assert sorted(p.name for p in tmp_path.iterdir()) == sorted(["people.csv", out])


def test_no_invalid_row_writes_a_header_alone(tmp_path):
    path = tmp_path / "good.csv"
    write_csv(path, rows={"cpf": ["123.456.789-09"], "nome": ["Ana"]})
    result = run(path, "--cpf", "cpf", "--invalid-rows", tmp_path / "bad.csv")
    assert result.returncode == 0
    assert (tmp_path / "bad.csv").read_text().splitlines() == ['"row","cpf","nome","cpf_reason"']


def unsupported(path):
    import zipfile
    with zipfile.ZipFile(path, "w") as workbook:
        workbook.writestr("[Content_Types].xml", "<Types/>")
        workbook.writestr("xl/workbook.xml", "<workbook/>")


def malformed(path):
    path.write_text("cpf,nome\n123.456.789-09,Ana\n123.456.789-09,Bruno,extra\n")


def numbers(path):
    pq.write_table(pa.table({"cpf": [12345678909]}), path)


@pytest.mark.parametrize("make, arguments, message", [
    (None, ["--cpf", "cpf"], "no such file"),
    (lambda p: write_csv(p), ["--cpf", "cpff"],
     "has no column 'cpff'; its columns are: id, nome, cpf, cnpj"),
    (malformed, ["--cpf", "cpf"], "malformed CSV at line 3: 3 fields where the header has 2"),
    (unsupported, ["--cpf", "cpf"], "unsupported format, an Excel workbook: export it as CSV"),
    (numbers, ["--cpf", "cpf"], "column 'cpf' holds int64, not text"),
    (lambda p: write_csv(p), ["--cpf", "cpf", "--encoding", "bogus"],
     "--encoding bogus: no such encoding (latin-1, cp1252 and utf-8 are common)"),
    (lambda p: pq.write_table(pa.table({"cpf": pa.array([b"12345678909"])}), p), ["--cpf", "cpf"],
     "column 'cpf' holds binary, not text: write it as text (UTF-8)"),
    (lambda p: p.write_bytes(b"\0" * (3 << 20)), ["--cpf", "cpf"],
     "NUL bytes in its first line: not a text file (a UTF-16 one? save it as UTF-8)"),
    (lambda p: p.write_text('{"cpf": ' + "[" * 100_000 + "]" * 100_000 + "}\n"), ["--cpf", "cpf", "--format", "jsonl"],
     "line 1 is nested too deep to read"),
    (lambda p: p.write_bytes(b"cpf\n" + b"123.456.789-09\n" * 100_000 + b"\xff\n"),
     ["--cpf", "cpf", "--encoding", "utf-8", "--invalid-rows", "bad.csv"], "line 100002: not UTF-8, as --encoding says"),
    (lambda p: p.write_bytes(b'{"cpf": "123.456.789-09"}\n' * 60_000 + b'{"cpf": "\xff"}\n'),
     ["--cpf", "cpf", "--format", "jsonl"], "line 60001: not UTF-8, which JSON lines are"),
    (lambda p: p.write_text("cpf\n" + "x" * 200_000 + "\na,b\n"), ["--cpf", "cpf"],
     "malformed CSV at line 3: 2 fields where the header has 1"),
    (lambda p: p.write_text(",".join(f"c{i}" for i in range(200_000)) + "\n"), ["--cpf", "cpf"],
     "has no column 'cpf'; its columns are: c0, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12, c13, c14, c15, "
     "c16, c17, c18, c19 and 199,980 more"),
    (lambda p: __import__("zipfile").ZipFile(p, "w").close(), ["--cpf", "cpf"], "an empty zip archive, no file in it"),
    (lambda p: __import__("zipfile").ZipFile(p, "w").writestr("folder/", ""), ["--cpf", "cpf"],
     "an empty zip archive, no file in it (only folders)"),
], ids=["a missing file", "an unknown column", "a malformed CSV", "an unsupported format", "numbers",
        "an unknown encoding", "bytes", "NUL bytes", "nested too deep", "not UTF-8 past the head", "JSON not UTF-8",
        "malformed after a long field", "a long list cut", "an empty zip", "a zip of a folder"])
def test_an_input_error_is_one_line_and_exit_2(tmp_path, make, arguments, message):
    path = tmp_path / ("people.parquet" if make is numbers else "people.csv")
    if "zip" in message:
        path = tmp_path / "people.zip"
    if make is not None:
        make(path)
    result = run(path, *arguments, cwd=tmp_path)
    assert result.returncode == 2 and result.stdout == ""
    assert result.stderr.count("\n") == 1 and message in result.stderr, result.stderr
    # Nothing written beside the input, and no message longer than a line.
    assert len(result.stderr) < 1000 and {p.name for p in tmp_path.iterdir()} <= {path.name}
    assert result.stderr.startswith("dakvolm-check: ")


@pytest.mark.parametrize("arguments, message", [
    ([], "the following arguments are required: FILE"),
    (["people.csv"], "give at least one column"),
    (["people.csv", "--cpf", "cpf", "--delimiter", ";;"], "--delimiter must be one character"),
    (["people.csv", "--cpf", "doc", "--cnpj", "doc"],
     "doc is given as both --cpf and --cnpj: a column holds one kind of identifier"),
    (["people.csv", "--cpf", "cpf", "--field-limit", "2048"], "--field-limit is a size in MiB, from 1 to 1024"),
    (["people.csv", "--cpf", "cpf", "--field-limit", "99999999999999"], "--field-limit is a size in MiB"),
])
def test_a_usage_error_exits_2(arguments, message):
    result = run(*arguments)
    assert result.returncode == 2 and message in result.stderr


@pytest.mark.parametrize("name, unit", [("people.csv", "B"), ("people.parquet", "row")])
def test_a_bar_on_a_terminal_and_nothing_of_it_elsewhere(tmp_path, name, unit):
    path = made(tmp_path, name)
    assert run(path, "--cpf", "cpf").stderr == ""
    primary, secondary = pty.openpty()
    # A new terminal is 0 columns wide, where a bar has no room.
    fcntl.ioctl(secondary, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 100, 0, 0))
    with open(secondary, "wb", buffering=0) as terminal:
        result = subprocess.run([COMMAND, path, "--cpf", "cpf"], stdout=subprocess.PIPE, stderr=terminal,
                                text=True, timeout=120)
    shown = b""
    while True:  # until the closed terminal reads as an error (EIO)
        try:
            chunk = os.read(primary, 65536)
        except OSError:
            break
        if not chunk:
            break
        shown += chunk
    os.close(primary)
    assert result.returncode == 1 and f"{path.name}: 6 rows, in " in result.stdout.splitlines()[0]
    assert f"{unit}/s".encode() in shown and path.name.encode() in shown, shown


@pytest.mark.parametrize("signum, status, message", [
    (signal.SIGINT, 130, "interrupted"),
    (signal.SIGTERM, 143, "terminated (SIGTERM)"),
    (signal.SIGHUP, 129, "terminated (SIGHUP)"),
    (signal.SIGQUIT, 131, "terminated (SIGQUIT)"),
    (signal.SIGUSR1, 138, "terminated (SIGUSR1)"),
    (signal.SIGALRM, 142, "terminated (SIGALRM)"),
], ids=["Ctrl-C", "SIGTERM", "SIGHUP", "SIGQUIT", "SIGUSR1", "SIGALRM"])
def test_a_signal_stops_at_once_and_leaves_no_output(tmp_path, signum, status, message):
    # 100 million rows in 12 MB, gzip members one after another: far more
    # than the command can check before the signal, however fast it runs.
    path = tmp_path / "big.csv.gz"
    member = gzip.compress(("123.456.789-09,Ana\n" * 100_000).encode(), compresslevel=1)
    with open(path, "wb") as file:
        file.write(gzip.compress(b"cpf,nome\n"))
        for _ in range(1000):
            file.write(member)
    out = tmp_path / "bad.csv"
    # As from a terminal: a shell's background job (CI runs suites as such)
    # hands its children SIGINT ignored, which the command would respect.
    terminal_like = ("import os, signal, sys; signal.signal(signal.SIGINT, signal.SIG_DFL); "
                     "os.execv(sys.argv[1], sys.argv[1:])")
    process = subprocess.Popen([sys.executable, "-c", terminal_like, COMMAND, path, "--cpf", "cpf",
                                "--invalid-rows", out], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    deadline = time.monotonic() + 60
    while not any(p.name.endswith(".partial") for p in tmp_path.iterdir()):
        assert process.poll() is None and time.monotonic() < deadline, "no partial output appeared"
        time.sleep(0.01)
    sent = time.monotonic()
    process.send_signal(signum)
    _, err = process.communicate(timeout=60)
    assert process.returncode == status and err == f"dakvolm-check: {message}\n"
    assert time.monotonic() - sent < 5
    assert sorted(p.name for p in tmp_path.iterdir()) == ["big.csv.gz"]


# What would lose data or give a wrong answer is refused, exit 2, the input untouched.
@pytest.mark.parametrize("output", ["the same name", "a symbolic link", "a hard link"])
def test_the_input_is_never_the_output(tmp_path, output):
    path = made(tmp_path, "people.csv")
    before = path.read_bytes()
    out = path
    if output != "the same name":
        out = tmp_path / "out.csv"
        (out.symlink_to if output == "a symbolic link" else out.hardlink_to)(path)
    result = run(path, "--cpf", "cpf", "--invalid-rows", out)
    assert (result.returncode, result.stdout) == (2, "")
    assert result.stderr == (f"dakvolm-check: {out} is the input file: the invalid rows would replace it, so give "
                             "--invalid-rows another name\n")
    assert path.read_bytes() == before


def test_a_quote_that_never_closes_is_an_input_error_with_its_line(tmp_path):
    path = tmp_path / "people.csv"
    path.write_text('cpf,nome\n123.456.789-09,"Ana\n123.456.789-00,B\n')
    result = run(path, "--cpf", "cpf", "--invalid-rows", tmp_path / "bad.csv")
    assert (result.returncode, result.stdout) == (2, "")
    assert result.stderr == (f"dakvolm-check: {path}: malformed CSV at line 2: a quoted field that never ends (its "
                             "closing quote is missing)\n")
    assert sorted(p.name for p in tmp_path.iterdir()) == ["people.csv"]


def test_a_quote_inside_an_unquoted_field_is_text(tmp_path):
    path = tmp_path / "people.csv"
    path.write_text('cpf,nome\n123.456.789-09,TV 5" Ana\n123.456.789-00,B\n')
    result = run(path, "--cpf", "cpf", "--json")
    assert result.returncode == 1, result.stderr
    assert counts(json.loads(result.stdout)["columns"][0]) == (2, 1, 1, 0)


@pytest.mark.parametrize("arguments", [[], ["--invalid-rows", "bad.csv"]], ids=["summary", "with invalid rows"])
def test_a_column_named_twice_is_an_input_error_naming_both(tmp_path, arguments):
    path = tmp_path / "people.csv"
    path.write_text("cpf,nome,cpf\n123.456.789-09,Ana,123.456.789-00\n")
    result = run(path, "--cpf", "cpf", *arguments, cwd=tmp_path)
    assert (result.returncode, result.stdout) == (2, "")
    assert result.stderr == (f"dakvolm-check: {path} has 2 columns named 'cpf' (columns 1, 3): which one to check "
                             "is not clear; rename one\n")


@pytest.mark.parametrize("out, read", [
    ("bad.csv", lambda p: p.read_text().splitlines()),
    ("bad.jsonl", lambda p: [json.loads(line) for line in p.read_text().splitlines()]),
])
def test_the_row_number_takes_a_name_the_input_does_not_have(tmp_path, out, read):
    path = tmp_path / "people.csv"
    path.write_text("row,row_1,cpf\n7,x,123.456.789-09\n8,y,123.456.789-00\n")
    assert run(path, "--cpf", "cpf", "--invalid-rows", tmp_path / out).returncode == 1
    rows = read(tmp_path / out)
    if out.endswith(".csv"):
        assert rows == ['"row_2","row","row_1","cpf","cpf_reason"',
                        '2,"8","y","123.456.789-00","second check digit"']
    else:
        assert rows == [{"row_2": 2, "row": "8", "row_1": "y", "cpf": "123.456.789-00",
                         "cpf_reason": "second check digit"}]


def test_a_closed_standard_output_ends_quietly(tmp_path):
    path = made(tmp_path, "people.csv")
    read, write = os.pipe()
    os.close(read)  # as `| true` does
    try:
        result = subprocess.run([COMMAND, path, "--cpf", "cpf", "--json"], stdout=write, stderr=subprocess.PIPE,
                                text=True, timeout=120)
    finally:
        os.close(write)
    assert (result.returncode, result.stderr) == (128 + signal.SIGPIPE, "")


@pytest.mark.parametrize("signum, status", [(signal.SIGTERM, 143), (signal.SIGINT, 130)])
def test_a_stop_that_a_reader_takes_for_itself_still_stops_the_command(tmp_path, run_python, signum, status):
    # pyarrow runs a signal's handler while it waits for its reader, and may
    # take the exception for a cancelled read, ending the rows early: as
    # here, where a batch's count takes it.
    path = made(tmp_path, "people.csv")
    code, out, err = run_python(f"""
        import os, sys
        import dakvolm_check.command as command
        add = command.Tally.add
        def taken(self, *arguments):
            try:
                os.kill(os.getpid(), {int(signum)})
            except BaseException:
                pass
            return add(self, *arguments)
        command.Tally.add = taken
        sys.exit(command.main([{str(path)!r}, "--cpf", "cpf", "--invalid-rows", "bad.csv"]))
    """, cwd=tmp_path)
    assert (code, out) == (status, "") and err.startswith("dakvolm-check: ")
    assert sorted(p.name for p in tmp_path.iterdir()) == ["people.csv"]


@pytest.mark.parametrize("debug", [False, True])
def test_an_error_nobody_foresaw_is_one_line_unless_debugging(tmp_path, run_python, debug):
    path = made(tmp_path, "people.csv")
    status, out, err = run_python(f"""
        import sys
        import dakvolm_check.command as command
        def check(*arguments):
            raise RuntimeError("the unforeseen\\nin two lines")
        command.check = check
        sys.exit(command.main([{str(path)!r}, "--cpf", "cpf"{', "--debug"' if debug else ''}]))
    """, cwd=tmp_path)  # the installed command's module, not a checkout's
    if debug:
        assert status == 1 and "Traceback" in err and err.rstrip().endswith("RuntimeError: the unforeseen\nin two lines")
    else:
        assert (status, out) == (2, "")
        assert err == ("dakvolm-check: an error nobody foresaw, please report it: RuntimeError: the unforeseen in two "
                       "lines (--debug shows where)\n")


def test_json_lines_output_holds_dates_and_bytes_as_text(tmp_path):
    import datetime
    path = tmp_path / "people.parquet"
    pq.write_table(pa.table({"cpf": ["123.456.789-00"], "born": [datetime.date(2001, 2, 3)],
                             "photo": [b"\x00\xff"]}), path)
    result = run(path, "--cpf", "cpf", "--invalid-rows", tmp_path / "bad.jsonl")
    assert result.returncode == 1, result.stderr
    assert json.loads((tmp_path / "bad.jsonl").read_text()) == {"row": 1, "cpf": "123.456.789-00",
                                                                "born": "2001-02-03", "photo": "AP8=",
                                                                "cpf_reason": "second check digit"}


@pytest.mark.parametrize("name", ["people.csv", "people.csv.gz", "people.jsonl", "people"])
def test_a_byte_order_mark_is_no_part_of_the_first_name(tmp_path, name):
    path = tmp_path / name
    text = "\ufeff" + ('{"cpf": "123.456.789-09"}\n{"cpf": "123.456.789-00"}\n' if "jsonl" in name or name == "people"
                       else "cpf,nome\r\n123.456.789-09,Ana\r\n123.456.789-00,Bia\r\n")
    path.write_bytes(gzip.compress(text.encode()) if name.endswith(".gz") else text.encode())
    result = run(path, "--cpf", "cpf", "--json")
    assert result.returncode == 1, result.stderr
    assert json.loads(result.stdout)["columns"][0]["valid"] == 1


# Shapes of Brazil's public exports, made here: a registry's establishments
# (';', Latin-1, every field quoted, no header, the CNPJ in three columns, a
# name that says no format), an electoral list (bare CPFs, markers for
# missing), a Parquet file from pandas with a categorical column.
def registry_export(path, rows=30):
    lines = []
    for i in range(rows):
        cnpj = reference.complete_cnpj(f"{i * 7919:08d}0001")
        dv = cnpj[-2:] if i % 10 else f"{(int(cnpj[-2:]) + 1) % 100:02d}"
        parts = [cnpj[:8], cnpj[8:12], dv, "1", "JOÃO PAULO MATERIAIS LTDA", "#NULO#"]
        lines.append(";".join(f'"{p}"' for p in parts))
    path.write_bytes(("\n".join(lines) + "\n").encode("latin-1"))


def test_a_registry_export_is_read_as_it_comes(tmp_path):
    path = tmp_path / "K3241.K03200Y0.D40511.ESTABELE"
    registry_export(path)
    result = run(path, "--no-header", "--cnpj", "1+2+3", "--invalid-rows", tmp_path / "bad.csv", "--json")
    assert result.returncode == 1, result.stderr
    summary = json.loads(result.stdout)
    assert summary["encoding"] == "cp1252" and summary["format"] == "csv"
    assert [(c["column"], c["kind"], *counts(c)) for c in summary["columns"]] == [("1+2+3", "cnpj", 30, 27, 3, 0)]
    written = (tmp_path / "bad.csv").read_text(encoding="utf-8").splitlines()
    assert written[0] == '"row";"1";"2";"3";"4";"5";"6";"1+2+3_reason"' and len(written) == 4
    assert written[1].startswith('1;"') and "JOÃO PAULO" in written[1]
    text = run(path, "--no-header", "--cnpj", "1+2+3")
    assert text.stdout.splitlines()[0].startswith(f"{path}: 30 rows (read as cp1252: not UTF-8), in ")


def test_a_joined_column_with_a_part_missing_is_missing(tmp_path):
    path = tmp_path / "people.csv"
    cnpj = reference.complete_cnpj("123456780001")
    path.write_text(f"base,branch,dv\n{cnpj[:8]},{cnpj[8:12]},{cnpj[12:]}\n{cnpj[:8]},,{cnpj[12:]}\n")
    summary = json.loads(run(path, "--cnpj", "base+branch+dv", "--json").stdout)
    assert counts(summary["columns"][0]) == (2, 1, 0, 1)


def test_missing_markers_count_as_missing_and_stay_in_the_output(tmp_path):
    path = tmp_path / "eleitores.csv"
    path.write_text("cpf;nome\n#NULO#;Ana\n-4;Bia\n123.456.789-00;Caio\n123.456.789-09;Davi\n")
    result = run(path, "--cpf", "cpf", "--missing", "#NULO#,-4", "--invalid-rows", tmp_path / "bad.csv", "--json")
    assert json.loads(result.stdout)["columns"][0]["missing"] == 2
    assert (tmp_path / "bad.csv").read_text().splitlines() == ['"row";"cpf";"nome";"cpf_reason"',
                                                               '3;"123.456.789-00";"Caio";"second check digit"']
    without = json.loads(run(path, "--cpf", "cpf", "--json").stdout)["columns"][0]
    assert (without["missing"], without["invalid"]) == (0, 3)


@pytest.mark.parametrize("given", ["csv", "jsonl", "parquet"])
def test_a_format_given_reads_a_name_that_says_none(tmp_path, given):
    path = made(tmp_path, {"csv": "people.csv", "jsonl": "people.jsonl", "parquet": "people.parquet"}[given])
    renamed = path.rename(tmp_path / "PEOPLE.D40511.EXPORT")
    result = run(renamed, "--cpf", "cpf", "--format", given, "--json")
    assert json.loads(result.stdout)["columns"][0]["invalid"] == SUMMARY["cpf"]["invalid"], result.stderr


def test_a_categorical_column_is_text(tmp_path):
    pd = pytest.importorskip("pandas")
    path = tmp_path / "people.parquet"
    pd.DataFrame({"cpf": pd.Categorical(["123.456.789-09", "123.456.789-00", None, ""])}).to_parquet(path)
    assert pq.read_schema(path).field("cpf").type.id == pa.dictionary(pa.int32(), pa.string()).id
    column = json.loads(run(path, "--cpf", "cpf", "--json").stdout)["columns"][0]
    assert (column["valid"], column["invalid"], column["missing"]) == (1, 1, 2)


@pytest.mark.parametrize("out, message", [
    ("bad.xlsx", "bad.xlsx: dakvolm-check writes CSV, Parquet or JSON lines, not an Excel workbook: name it .csv "
                 "and give --excel, which writes the CSV that Excel opens"),
    ("folder", "folder is a folder: give --invalid-rows a file name"),
    ("nowhere/bad.csv", "nowhere/bad.csv: there is no folder nowhere"),
    ("newdir/", "newdir/: there is no folder newdir"),
], ids=["a workbook", "a folder", "no such folder", "a folder's name"])
def test_an_output_that_cannot_be_written_is_refused_before_the_scan(tmp_path, out, message):
    made(tmp_path, "people.csv")
    (tmp_path / "folder").mkdir()
    result = run("people.csv", "--cpf", "cpf", "--invalid-rows", out, cwd=tmp_path)
    assert (result.returncode, result.stderr) == (2, f"dakvolm-check: {message}\n")


def test_a_binary_files_first_line_is_not_printed(tmp_path):
    path = tmp_path / "people.csv"
    path.write_bytes(b"\x01\x02\x03,\x7f\xfe\n1,2\n")
    result = run(path, "--cpf", "cpf")
    assert result.returncode == 2
    assert result.stderr.endswith("has no column 'cpf'; its first line is no header of text (is it a CSV file?)\n")


def test_a_header_without_a_final_line_break_is_a_header(tmp_path):
    path = tmp_path / "people.csv"
    path.write_text("cpf,nome")
    result = run(path, "--cpf", "cpf", "--json")
    assert result.returncode == 0, result.stderr
    assert json.loads(result.stdout)["rows"] == 0


def test_the_version_is_the_packages():
    import dakvolm_columns
    result = run("--version")
    assert (result.returncode, result.stdout) == (0, f"dakvolm-check {dakvolm_columns.__version__}\n")


def test_a_zip_archive_is_read_as_the_file_it_holds(tmp_path):
    import zipfile
    export = tmp_path / "K3241.K03200Y0.D40511.ESTABELE"
    registry_export(export)
    people = made(tmp_path, "people.csv")
    with zipfile.ZipFile(tmp_path / "one.zip", "w", zipfile.ZIP_DEFLATED) as archive:
        archive.write(export, export.name)
    with zipfile.ZipFile(tmp_path / "two.zip", "w", zipfile.ZIP_DEFLATED) as archive:
        archive.write(export, export.name)
        archive.write(people, people.name)
    one = json.loads(run(tmp_path / "one.zip", "--no-header", "--cnpj", "1+2+3", "--json").stdout)
    assert (one["member"], one["columns"][0]["invalid"], one["encoding"]) == (export.name, 3, "cp1252")
    # Of several, the files of a format read by their name: people.csv; the
    # export's name says no format.
    two = json.loads(run(tmp_path / "two.zip", "--cpf", "cpf", "--json").stdout)
    assert [(f["member"], f["columns"][0]["invalid"]) for f in two["files"]] == [("people.csv", 2)]
    assert two["skipped"] == [f"{tmp_path / 'two.zip'}:{export.name}"]
    chosen = json.loads(run(tmp_path / "two.zip", "--member", "people.csv", "--cpf", "cpf", "--json").stdout)
    assert chosen["columns"][0]["invalid"] == SUMMARY["cpf"]["invalid"]


def test_a_field_longer_than_the_limit_says_what_to_do(tmp_path):
    path = tmp_path / "notes.csv"
    path.write_text('cpf,nota\n123.456.789-09,"' + "x" * (3 << 20) + '"\n')
    result = run(path, "--cpf", "cpf")
    assert (result.returncode, result.stderr) == (2, f"dakvolm-check: {path}: a field (or line) longer than 1 MiB, "
                                                     "the longest read: give --field-limit with a larger size in "
                                                     "MiB (--field-limit 16)\n")
    assert run(path, "--cpf", "cpf", "--field-limit", "4").returncode == 0


def test_an_output_that_fails_is_named_as_given(tmp_path):
    # A name the folder takes, whose hidden partial file's name is too long.
    path = made(tmp_path, "people.csv")
    out = tmp_path / ("x" * 240 + ".csv")
    result = run(path, "--cpf", "cpf", "--invalid-rows", out)
    assert (result.returncode, result.stderr) == (2, f"dakvolm-check: {out}: cannot be written: File name too long\n")
    assert sorted(p.name for p in tmp_path.iterdir()) == ["people.csv"]


def electoral_export(path):
    """An electoral CSV as it comes: ';', Latin-1, bare CPFs, some that a
    spreadsheet stored as numbers (their leading zeros gone), a masked one
    as transparency exports print them, placeholders and typos."""
    cpfs = ["00000000191", "191", "1234567890", "***.456.789-**", "00000000000", "12345678919", "12345678900",
            "12345678909", "1234567890"]
    names = ["JOÃO", "MARIA", "JOSÉ", "ANA", "CAIO", "BIA", "LUÍS", "RUI", "ÍRIS"]
    path.write_bytes(("CPF;NOME\n" + "".join(f"{c};{n}\n" for c, n in zip(cpfs, names))).encode("latin-1"))


def test_the_summary_says_why_rows_are_invalid(tmp_path):
    path = tmp_path / "eleitores.csv"
    electoral_export(path)
    result = run(path, "--cpf", "CPF", "--json", "--invalid-rows", tmp_path / "bad.csv")
    assert result.returncode == 1, result.stderr
    summary = json.loads(result.stdout)
    column = summary["columns"][0]
    # The masked one is neither valid nor invalid.
    assert counts(column) == (9, 2, 6, 0) and column["masked"] == 1
    assert column["percent"] == {"valid": 22.22, "invalid": 66.67, "masked": 11.11, "missing": 0.0}
    assert column["reasons"] == {"length": 3, "repeated": 1, "first check digit": 1, "second check digit": 1}
    # 191 and 1234567890 (twice) are valid once padded.
    assert (column["lost_leading_zeros"], column["pad_zeros"]) == (3, False)
    assert summary["seconds"] > 0 and summary["rows_per_second"] > 0
    written = [line.split(";") for line in (tmp_path / "bad.csv").read_text(encoding="utf-8").splitlines()]
    assert [row[-1] for row in written] == ['"CPF_reason"', '"length"', '"length"', '"repeated"',
                                            '"first check digit"', '"second check digit"', '"length"']
    text = run(path, "--cpf", "CPF").stdout.splitlines()
    assert text[3].strip() == "invalid: length 3, repeated 1, first check digit 1, second check digit 1"
    assert text[4].strip() == ('most frequent invalid: "1234567890" 2, "00000000000" 1, "12345678900" 1, '
                               '"12345678919" 1, "191" 1')
    assert text[5].strip() == ("masked (holding *) 1, neither valid nor invalid (--masked invalid counts them "
                               "invalid); lost their leading zeros 3 (--pad-zeros counts them valid)")
    masked_invalid = json.loads(run(path, "--cpf", "CPF", "--json", "--masked", "invalid").stdout)["columns"][0]
    assert counts(masked_invalid) == (9, 2, 7, 0) and masked_invalid["reasons"]["length"] == 4


def test_pad_zeros_counts_the_lost_leading_zeros_as_valid(tmp_path):
    path = tmp_path / "eleitores.csv"
    electoral_export(path)
    result = run(path, "--cpf", "CPF", "--pad-zeros", "--json", "--invalid-rows", tmp_path / "bad.csv")
    column = json.loads(result.stdout)["columns"][0]
    assert counts(column) == (9, 5, 3, 0) and column["pad_zeros"]
    assert column["reasons"] == {"length": 0, "repeated": 1, "first check digit": 1, "second check digit": 1}
    written = (tmp_path / "bad.csv").read_text(encoding="utf-8").splitlines()
    assert [line.split(";")[0] for line in written[1:]] == ["5", "6", "7"]
    assert "counted valid (--pad-zeros)" in run(path, "--cpf", "CPF", "--pad-zeros").stdout


def test_excel_output_is_csv_that_excel_in_portuguese_opens(tmp_path):
    path = tmp_path / "eleitores.csv"
    electoral_export(path)
    run(path, "--cpf", "CPF", "--invalid-rows", tmp_path / "bad.csv", "--excel")
    data = (tmp_path / "bad.csv").read_bytes()
    assert data.startswith("\ufeff".encode() + b'"row";"CPF";"NOME";"CPF_reason"\r\n')
    assert data.count(b"\r\n") == 7 and data.count(b"\n") == 7 and "JOSÉ".encode() in data
    assert '"segundo dígito verificador"'.encode() in data and b'"second check digit"' not in data
    refused = run(path, "--cpf", "CPF", "--invalid-rows", tmp_path / "bad.parquet", "--excel")
    assert (refused.returncode, refused.stderr) == (2, f"dakvolm-check: {tmp_path / 'bad.parquet'}: --excel "
                                                       "writes CSV: name the output .csv\n")
    assert run(path, "--cpf", "CPF", "--excel").returncode == 2


def test_json_lines_fields_may_change_type_outside_the_identifiers(tmp_path):
    path = tmp_path / "people.jsonl"
    rows = [{"cpf": "123.456.789-09", "nota": None, "n": 5}] * 20_000
    rows.append({"cpf": "123.456.789-00", "nota": "texto", "n": "cinco", "extra": {"a": [1]}})
    path.write_text("\n".join(json.dumps(r) for r in rows) + "\n\n")
    assert counts(json.loads(run(path, "--cpf", "cpf", "--json").stdout)["columns"][0]) == (20_001, 20_000, 1, 0)
    assert run(path, "--cpf", "cpf", "--invalid-rows", tmp_path / "bad.jsonl").returncode == 1
    assert json.loads((tmp_path / "bad.jsonl").read_text()) == {"row": 20_001, **rows[-1],
                                                                 "cpf_reason": "second check digit"}
    assert run(path, "--cpf", "cpf", "--invalid-rows", tmp_path / "bad.csv").returncode == 1
    assert (tmp_path / "bad.csv").read_text().splitlines() == [
        '"row","cpf","nota","n","cpf_reason"', '20001,"123.456.789-00","texto","cinco","second check digit"']


@pytest.mark.parametrize("value, what", [(12345678909, "a number: numbers lose the leading zeros of an identifier, "
                                                        "so write it as text"), (["1"], "an array, not text")])
def test_an_identifier_field_that_is_not_text_names_its_row_in_the_file(tmp_path, value, what):
    path = tmp_path / "people.jsonl"
    rows = [{"cpf": "123.456.789-09"}] * 100_000
    rows[70_000] = {"cpf": value}
    path.write_text("\n".join(json.dumps(r) for r in rows) + "\n")
    result = run(path, "--cpf", "cpf")
    assert (result.returncode, result.stderr) == (2, f"dakvolm-check: {path}: row 70001: 'cpf' holds {what}\n")


@pytest.mark.parametrize("name", ["people.csv", "people.csv.gz", "people.jsonl", "people.parquet"])
def test_standard_input_is_read_as_a_file_would_be(tmp_path, name):
    path = made(tmp_path, name)
    spools = tmp_path / "spools"
    spools.mkdir()
    with path.open("rb") as given:
        result = subprocess.run([COMMAND, "-", "--cpf", "cpf", "--cnpj", "cnpj", "--json"], stdin=given,
                                capture_output=True, text=True, timeout=120,
                                env={**os.environ, "TMPDIR": str(spools)})
    summary = json.loads(result.stdout)
    assert {c["column"]: {k: c[k] for k in ("rows", "valid", "invalid", "missing")}
            for c in summary["columns"]} == SUMMARY
    assert summary["file"] == "-" and list(spools.iterdir()) == []


def test_standard_input_is_named_so_in_its_errors(tmp_path):
    result = subprocess.run([COMMAND, "-", "--cpf", "cpf"], input='cpf\n"123\n', capture_output=True, text=True,
                            timeout=120)
    assert (result.returncode, result.stderr) == (2, "dakvolm-check: standard input: malformed CSV at line 2: a "
                                                     "quoted field that never ends (its closing quote is missing)\n")


def test_a_fifo_or_a_device_is_written_as_it_is_never_replaced(tmp_path):
    path = made(tmp_path, "people.csv")
    fifo = tmp_path / "rows"
    os.mkfifo(fifo)
    # Open for reading first, without waiting for a writer: the rows stay
    # in the pipe's buffer until the command is done.
    reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
    try:
        status = run(path, "--cpf", "cpf", "--cnpj", "cnpj", "--invalid-rows", fifo).returncode
        written = os.read(reader, 1 << 16).decode().splitlines()
    except BlockingIOError:
        written = []
    finally:
        os.close(reader)
    assert status == 1 and len(written) == 1 + len(INVALID)
    assert fifo.is_fifo() and sorted(p.name for p in tmp_path.iterdir()) == ["people.csv", "rows"]
    null = os.stat(os.devnull)
    assert run(path, "--cpf", "cpf", "--invalid-rows", os.devnull).returncode == 1
    full = run(path, "--cpf", "cpf", "--invalid-rows", "/dev/full")
    assert (full.returncode, full.stderr) == (2, "dakvolm-check: /dev/full: cannot be written: No space left on "
                                                 "device\n")
    assert os.stat(os.devnull).st_rdev == null.st_rdev and pathlib.Path("/dev/full").is_char_device()


def test_the_output_is_written_through_no_link_planted_beside_it(tmp_path):
    # A link for every name a partial file would take from the next
    # process numbers: none is followed, the file they point to untouched.
    path = made(tmp_path, "people.csv")
    victim = tmp_path / "victim"
    victim.write_text("keep me\n")
    last = int(pathlib.Path("/proc/sys/kernel/ns_last_pid").read_text())
    for pid in range(last, last + 300):
        (tmp_path / f".bad.csv.{pid}.partial").symlink_to(victim)
    assert run(path, "--cpf", "cpf", "--cnpj", "cnpj", "--invalid-rows", tmp_path / "bad.csv").returncode == 1
    assert victim.read_text() == "keep me\n" and not (tmp_path / "bad.csv").is_symlink()
    assert len((tmp_path / "bad.csv").read_text().splitlines()) == 1 + len(INVALID)


@pytest.mark.parametrize("before, umask, after", [(0o600, 0o022, 0o600), (0o640, 0o077, 0o640),
                                                  (None, 0o027, 0o640), (None, 0o022, 0o644)])
def test_a_replaced_output_keeps_its_mode_and_a_new_one_takes_the_umask(tmp_path, before, umask, after):
    path = made(tmp_path, "people.csv")
    out = tmp_path / "bad.csv"
    if before is not None:
        out.write_text("old\n")
        out.chmod(before)
    result = subprocess.run([COMMAND, path, "--cpf", "cpf", "--invalid-rows", out], capture_output=True, umask=umask,
                            timeout=120)
    assert result.returncode == 1 and (out.stat().st_mode & 0o7777) == after


def test_standard_input_is_never_the_output(tmp_path):
    path = made(tmp_path, "people.csv")
    before = path.read_bytes()
    with path.open("rb") as given:
        result = subprocess.run([COMMAND, "-", "--cpf", "cpf", "--invalid-rows", path], stdin=given,
                                capture_output=True, text=True, timeout=120)
    assert (result.returncode, result.stderr) == (2, f"dakvolm-check: {path} is the input file: the invalid rows "
                                                     "would replace it, so give --invalid-rows another name\n")
    assert path.read_bytes() == before


def test_invalid_rows_to_standard_output_and_the_summary_beside_them(tmp_path):
    result = run(made(tmp_path, "people.csv"), "--cpf", "cpf", "--cnpj", "cnpj", "--invalid-rows", "-", cwd=tmp_path)
    assert result.returncode == 1
    assert [line.split(",")[0] for line in result.stdout.splitlines()] == ['"row"', *map(str, INVALID)]
    assert result.stderr.splitlines()[-1] == "3 rows with an invalid identifier written to standard output"
    assert sorted(p.name for p in tmp_path.iterdir()) == ["people.csv"]


def test_excel_output_neutralises_formulas_and_plain_csv_keeps_them(tmp_path):
    path = tmp_path / "people.csv"
    names = ["=HYPERLINK(\"http://x\")", "+55 11", "-1", "@SUM(A1)", "\tAna", "\rBia", "Ana = Bia", "'quoted"]
    pa_csv.write_csv(pa.table({"nome": names, "cpf": ["1"] * len(names)}), path)
    run(path, "--cpf", "cpf", "--excel", "--invalid-rows", tmp_path / "excel.csv")
    run(path, "--cpf", "cpf", "--invalid-rows", tmp_path / "plain.csv")

    def read(name, delimiter):
        return pa_csv.read_csv(tmp_path / name, parse_options=pa_csv.ParseOptions(delimiter=delimiter,
                               newlines_in_values=True)).column("nome").to_pylist()
    assert read("excel.csv", ";") == ["'" + n for n in names[:6]] + names[6:]
    assert read("plain.csv", ",") == names


@pytest.mark.parametrize("shell, message", [
    ("> /dev/full", "dakvolm-check: the summary cannot be written: No space left on device\n"),
    (">&-", "dakvolm-check: standard output is closed: nowhere to write the summary\n"),
    ("2>&- --cpf nope; echo $? >&2", "2\n"),
], ids=["a full disk", "closed standard output", "closed standard error"])
def test_an_unwritable_standard_stream_fails_with_exit_2(tmp_path, shell, message):
    made(tmp_path, "people.csv")
    result = subprocess.run(f"'{COMMAND}' people.csv --cpf cpf {shell}", shell=True, cwd=tmp_path,
                            capture_output=True, text=True, timeout=120)
    assert (result.stderr, result.returncode if "echo" not in shell else 2) == (message, 2)
    assert sorted(p.name for p in tmp_path.iterdir()) == ["people.csv"]


def test_a_long_header_keeps_every_column(tmp_path):
    # 200,001 names, over the 1 MiB the start of a file is read as, and a
    # name longer than Python's csv takes by default.
    path = tmp_path / "wide.csv"
    names = [f"c{i}" for i in range(200_000)] + ["x" * 140_000, "cpf"]
    path.write_text(",".join(names) + "\n" + "," * (len(names) - 1) + "123.456.789-00\n")
    result = run(path, "--cpf", "cpf", "--invalid-rows", tmp_path / "bad.csv", "--json")
    assert result.returncode == 1, result.stderr
    assert counts(json.loads(result.stdout)["columns"][0]) == (1, 0, 1, 0)
    assert (tmp_path / "bad.csv").read_text().split("\n", 1)[0].count(",") == len(names) + 1


def test_an_empty_line_of_a_one_column_file_is_a_missing_row(tmp_path):
    path = tmp_path / "cpfs.csv"
    path.write_text("cpf\n123.456.789-09\n\n123.456.789-00\n")
    result = run(path, "--cpf", "cpf", "--invalid-rows", tmp_path / "bad.csv", "--json")
    assert counts(json.loads(result.stdout)["columns"][0]) == (3, 1, 1, 1)
    assert (tmp_path / "bad.csv").read_text().splitlines()[1].startswith("3,")


def test_a_json_string_may_hold_unicode_line_separators(tmp_path):
    path = tmp_path / "people.jsonl"
    rows = [{"nome": "Ana\u2028Maria\u2029de\x85Souza", "cpf": "123.456.789-09"}, {"nome": "Bia", "cpf": "1"}]
    path.write_text("".join(json.dumps(r, ensure_ascii=False) + "\n" for r in rows), encoding="utf-8")
    result = run(path, "--cpf", "cpf", "--json")
    assert result.returncode == 1, result.stderr
    assert counts(json.loads(result.stdout)["columns"][0]) == (2, 1, 1, 0)


def test_without_a_header_the_delimiter_is_told_outside_quotes(tmp_path):
    path = tmp_path / "estabele"
    path.write_text('"12ABC345";"01DE";"35";"RUA A, 10"\n"12ABC345";"01DE";"36";"RUA B, 20"\n')
    result = run(path, "--no-header", "--cnpj", "1+2+3", "--json")
    assert counts(json.loads(result.stdout)["columns"][0]) == (2, 1, 1, 0)


def test_a_windows_1252_file_is_read_whole_when_its_start_is_ascii(tmp_path):
    # The first accent past the first MiB, and a byte Windows-1252 leaves
    # undefined (Latin-1 then) in another file.
    for accent, encoding in (("ã".encode("cp1252"), "cp1252"), (b"\x81", "latin-1")):
        path = tmp_path / "people.csv"
        path.write_bytes(b"nome,cpf\n" + b"Ana Maria,123.456.789-09\n" * 60_000 + b"Jo" + accent + b"o,1\n")
        result = run(path, "--cpf", "cpf", "--invalid-rows", tmp_path / "bad.csv", "--json")
        summary = json.loads(result.stdout)
        assert (summary["encoding"], counts(summary["columns"][0])) == (encoding, (60_001, 60_000, 1, 0))
        assert (tmp_path / "bad.csv").read_bytes().splitlines()[1] == b'60001,"Jo' + accent.decode(
            encoding).encode() + b'o","1","length"'


def test_the_help_gives_every_exit_status():
    shown = " ".join(run("--help").stdout.split())
    for status in ("0 when", "1 when", "2 for", "129 (SIGHUP)", "130 (Ctrl-C)", "131 (SIGQUIT)", "141 when",
                   "143 (SIGTERM)"):
        assert status in shown


def portal_export(path, cpfs):
    """The federal transparency portal's file: ';', Latin-1, every CPF masked,
    and a marker for none."""
    masked = dakvolm_columns.mask_cpf_vorn(cpfs)
    rows = "".join(f'"FULANO {i}";"{m}";"1.000,00"\n' for i, m in enumerate(masked))
    path.write_bytes(('"NOME";"CPF";"VALOR"\n' + rows).encode("latin-1"))


def test_a_masked_file_is_masked_not_invalid(tmp_path):
    cpfs = dakvolm_columns.generate_cpf_vorn(500, seed=1)
    path = tmp_path / "portal.csv"
    portal_export(path, cpfs)
    result = run(path, "--cpf", "CPF", "--json")
    assert result.returncode == 0, result.stdout + result.stderr
    column = json.loads(result.stdout)["columns"][0]
    assert (counts(column), column["masked"]) == ((500, 0, 0, 0), 500)
    refused = run(path, "--cpf", "CPF", "--json", "--masked", "invalid")
    assert refused.returncode == 1 and counts(json.loads(refused.stdout)["columns"][0]) == (500, 0, 500, 0)


def test_a_partners_column_holds_cpfs_and_cnpjs(tmp_path):
    cpfs = dakvolm_columns.format_cpf_vorn(dakvolm_columns.generate_cpf_vorn(300, seed=2))
    cnpjs = dakvolm_columns.format_cnpj_vorn(dakvolm_columns.generate_cnpj_vorn(300, seed=3))
    wrong = [cnpjs[0][:-1] + str((int(cnpjs[0][-1]) + 1) % 10), cpfs[0][:-1] + str((int(cpfs[0][-1]) + 1) % 10)]
    path = tmp_path / "socios.csv"
    write_csv(path, ";", {"socio": cpfs + cnpjs + wrong + [None], "nome": ["N"] * 603})
    result = run(path, "--cpf-or-cnpj", "socio", "--json")
    column = json.loads(result.stdout)["columns"][0]
    assert (result.returncode, counts(column)) == (1, (603, 600, 2, 1))
    assert column["valid_as"] == {"valid CPF": 300, "valid CNPJ": 300}
    assert {k: v for k, v in column["reasons"].items() if v} == {"CNPJ second check digit": 1,
                                                                  "CPF second check digit": 1}
    assert {t["text"] for t in column["top_invalid"]} == set(wrong)


def test_a_float_written_column_is_found_and_its_marker_shows_itself(tmp_path):
    cpfs = dakvolm_columns.generate_cpf_vorn(400, seed=4)
    path = tmp_path / "planilha.csv"
    write_csv(path, ",", {"cpf": [f"{int(c)}.0" for c in cpfs] + ["-1"] * 7})
    column = json.loads(run(path, "--cpf", "cpf", "--json", "--top", "1").stdout)["columns"][0]
    assert column["number_as_text"] == 400 and column["top_invalid"] == [{"text": "-1", "rows": 7}]
    text = run(path, "--cpf", "cpf").stdout
    assert "numbers written as text by a float (5681552977.0, 1.23E+10) 400" in text


def test_every_csv_of_a_zip_and_of_a_folder_is_read(tmp_path):
    import zipfile
    cpfs = dakvolm_columns.generate_cpf_vorn(100, seed=5)
    with zipfile.ZipFile(tmp_path / "perfil.zip", "w") as archive:
        for state in ("AC", "AL", "AM"):
            archive.writestr(f"perfil_{state}.csv", "cpf;uf\n" + "".join(f"{c};{state}\n" for c in cpfs) + "1;X\n")
        archive.writestr("leiame.pdf", b"%PDF-1.4")
    folder = tmp_path / "exports"
    folder.mkdir()
    portal_export(folder / "a.csv", cpfs[:10])
    write_csv(folder / "b.csv", ";", {"CPF": cpfs[:5]})
    (folder / "notes.pdf").write_bytes(b"%PDF-1.4")
    result = run(tmp_path / "perfil.zip", folder, "--cpf", "CPF", "--json")
    assert result.returncode == 2 and "has no column 'CPF'" in result.stderr
    zipped = json.loads(run(tmp_path / "perfil.zip", "--cpf", "cpf", "--json").stdout)
    assert [f["member"] for f in zipped["files"]] == ["perfil_AC.csv", "perfil_AL.csv", "perfil_AM.csv"]
    assert counts(zipped["columns"][0]) == (303, 300, 3, 0)
    assert zipped["skipped"] == [f"{tmp_path / 'perfil.zip'}:leiame.pdf"]
    both = run(folder, "--cpf", "CPF")
    lines = both.stdout.splitlines()
    assert both.returncode == 0 and lines[0].startswith(f"{folder / 'a.csv'}: 10 rows")
    assert lines[2] == f"passed over, of no format read here: {folder / 'notes.pdf'}"
    assert lines[3].startswith("2 files: 15 rows") and lines[5].split()[2:8] == ["5", "33.3", "%", "0", "0.0", "%"]
    refused = run(tmp_path / "perfil.zip", "--cpf", "cpf", "--clean", tmp_path / "out.csv")
    assert refused.returncode == 2 and "write the rows of one input" in refused.stderr


@pytest.mark.parametrize("form, cleaned", [
    ("normalized", ["12345678909", "", "05681552977", "", ""]),
    ("formatted", ["123.456.789-09", "", "056.815.529-77", "", ""]),
    ("masked", ["***.456.789-**", "", "***.815.529-**", "", ""]),
])
def test_clean_writes_every_row_with_its_form_and_reason(tmp_path, form, cleaned):
    path = tmp_path / "people.csv"
    write_csv(path, ";", {"nome": ["Ana", "Bia", "Caio", "Davi", "Eva"],
                          "cpf": ["123.456.789-09", "123.456.789-00", "5681552977", None, "***.456.789-**"],
                          "valor": ["1,5", "2", "3", "4", "5"]})
    out = tmp_path / "limpo.csv"
    result = run(path, "--cpf", "cpf", "--pad-zeros", "--clean", out, "--clean-as", form, "--json")
    assert json.loads(result.stdout)["clean"] == {"file": str(out), "rows": 5, "as": form}
    with open(out, newline="", encoding="utf-8") as file:
        written = list(csv.reader(file, delimiter=";"))
    assert written[0] == ["nome", "cpf", "valor", f"cpf_{form}", "cpf_reason"]
    assert [row[:3] for row in written[1:]] == [["Ana", "123.456.789-09", "1,5"], ["Bia", "123.456.789-00", "2"],
                                                ["Caio", "5681552977", "3"], ["Davi", "", "4"],
                                                ["Eva", "***.456.789-**", "5"]]
    assert [row[3] for row in written[1:]] == cleaned
    assert [row[4] for row in written[1:]] == ["valid", "second check digit", "valid", "", "length"]
    parquet = tmp_path / "limpo.parquet"
    run(path, "--cpf", "cpf", "--clean", parquet, "--clean-as", form)
    assert pq.read_table(parquet).column(f"cpf_{form}").to_pylist()[:2] == [cleaned[0], None]


def test_clean_refuses_a_mask_a_kind_does_not_have(tmp_path):
    result = run(made(tmp_path, "people.csv"), "--cnpj", "cnpj", "--clean", tmp_path / "o.csv", "--clean-as", "masked")
    assert result.returncode == 2 and "--clean-as masked: CNPJ columns have no mask" in result.stderr


def test_the_most_frequent_invalid_texts_survive_their_counts_being_cut(monkeypatch):
    # Past KEPT_TEXTS invalid texts, the least frequent are dropped and the
    # others keep their counts: a marker repeated in every batch still shows.
    from dakvolm_check import counting
    monkeypatch.setattr(counting, "KEPT_TEXTS", 10)
    tally = counting.Tally("cpf", ["cpf"], "cpf", False, [], False, False, 3)
    for batch in range(5):
        texts = ["-1"] * 3 + [f"x{batch}{i}" for i in range(8)] + ["-2"]
        tally.add(pa.record_batch({"cpf": pa.array(texts)}), False)
    assert tally.as_dict()["top_invalid"] == [{"text": "-1", "rows": 15}, {"text": "-2", "rows": 5},
                                              {"text": "x00", "rows": 1}]


def test_every_identifier_of_the_table_has_its_option_and_its_own_reasons(tmp_path):
    # A payroll and a health register: each column by its identifier's option.
    path = tmp_path / "folha.csv"
    write_csv(path, rows={"nis": ["120.61840.54-1", "12061840542", "1206184054", None],
                          "cns": ["898 0000 0004 3208", "398000000043208", "170345678900018", "1"],
                          "titulo": ["0043 5687 0906", "004356872906", "162749070140", "162749070141"]})
    result = run(path, "--pis", "nis", "--cns", "cns", "--titulo", "titulo", "--json", "--invalid-rows",
                 tmp_path / "bad.csv", "--excel")
    assert result.returncode == 1, result.stderr
    columns = {c["column"]: c for c in json.loads(result.stdout)["columns"]}
    assert columns["nis"]["reasons"] == {"length": 1, "check digit": 1}
    assert columns["cns"]["reasons"] == {"length": 1, "card kind": 1, "check digit": 0}
    assert columns["titulo"]["reasons"] == {"length": 0, "state code": 1, "first check digit": 0,
                                            "second check digit": 1}
    assert [counts(columns[c]) for c in ("nis", "cns", "titulo")] == [(4, 1, 2, 1), (4, 2, 2, 0), (4, 2, 2, 0)]
    written = (tmp_path / "bad.csv").read_text(encoding="utf-8-sig")
    assert '"código da UF"' in written and '"tipo de cartão"' in written and '"dígito verificador"' in written


def test_every_reason_has_its_portuguese_words():
    import dakvolm_columns
    from dakvolm_check.invalid_rows import PORTUGUESE

    assert {text for _, _, reasons in dakvolm_columns._kinds for text in reasons} <= set(PORTUGUESE)
