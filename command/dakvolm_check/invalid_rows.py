"""The rows with an invalid identifier, with their row number and each
checked column's reason, or every row with each checked column's form and
reason (--clean), written to a file that appears only once it is whole."""

import base64
import errno
import gzip
import json
import os
import pathlib
import secrets
import stat
import sys

import pyarrow as pa
import pyarrow.compute as pc
import pyarrow.csv as pa_csv

from dakvolm_check.inputs import Input
from dakvolm_check.source import InputError

ROW = "row"


def json_value(value):
    """What JSON has no type for, as text: dates and times in ISO 8601,
    decimals as written, bytes in base64."""
    if isinstance(value, (bytes, bytearray)):
        return base64.b64encode(value).decode("ascii")
    if hasattr(value, "isoformat"):
        return value.isoformat()
    return str(value)


def as_text(value):
    """A JSON value as a text field: a string as it is, null as missing,
    anything else as JSON writes it."""
    if value is None or isinstance(value, str):
        return value
    return json.dumps(value, ensure_ascii=False)


def free_name(wanted, taken):
    """An added column's name: `wanted`, or the first of wanted_1, wanted_2,
    ... that is not `taken` already."""
    name, n = wanted, 0
    while name in taken:
        n += 1
        name = f"{wanted}_{n}"
    return name


def reason_of(error: OSError) -> str:
    return error.strerror or " ".join(str(error).split()) or "the file system refused it"


# A text cell that starts with one of these is a formula to a spreadsheet
# (a CSV opened in it runs =HYPERLINK(...) and its like): written with a
# leading ' in --excel output, which the spreadsheet shows as the text itself.
FORMULA = "^[=+\\-@\t\r]"


def neutralised(rows: pa.RecordBatch) -> pa.RecordBatch:
    columns = []
    for column in rows.columns:
        if pa.types.is_string(column.type) or pa.types.is_large_string(column.type):
            column = pc.if_else(pc.match_substring_regex(column, FORMULA),
                                pc.binary_join_element_wise("'", column, ""), column)
        columns.append(column)
    return pa.RecordBatch.from_arrays(columns, schema=rows.schema)


# The reasons as a Portuguese reader of --excel output reads them.
PORTUGUESE = {
    "valid": "válido", "length": "tamanho", "repeated": "repetido",
    "first check digit": "primeiro dígito verificador", "second check digit": "segundo dígito verificador",
    "check digit": "dígito verificador", "check digits": "dígitos verificadores", "state code": "código da UF",
    "card kind": "tipo de cartão",
    "valid CPF": "CPF válido", "valid CNPJ": "CNPJ válido",
    "CPF repeated": "CPF repetido", "CPF first check digit": "CPF: primeiro dígito verificador",
    "CPF second check digit": "CPF: segundo dígito verificador", "CNPJ repeated": "CNPJ repetido",
    "CNPJ first check digit": "CNPJ: primeiro dígito verificador",
    "CNPJ second check digit": "CNPJ: segundo dígito verificador",
}


def translated(reasons: pa.DictionaryArray) -> pa.DictionaryArray:
    """Reasons in Portuguese: their dictionary's texts, translated."""
    words = pa.array([PORTUGUESE.get(text, text) for text in reasons.dictionary.to_pylist()], pa.string())
    return pa.DictionaryArray.from_arrays(reasons.indices, words)


# What Excel in Portuguese opens as a table: UTF-8 it knows by its
# byte-order mark, fields split at ';' (its list separator where the
# decimal one is ','), lines ending in CRLF.
EXCEL_BOM = "\ufeff".encode()


class InvalidRows:
    """Writes batches of invalid rows to `path`, one subclass per format,
    with their row number and each checked column's reason. The rows go to
    a hidden file beside it, put in place by `finish`; `discard` (on any
    failure, Ctrl-C included) removes it (Target). A failure to write is
    named by `path`, never by the hidden file."""

    def __init__(self, path: pathlib.Path, source: Input, checked: list[str], compression: str | None,
                 delimiter: str, excel: bool, form: str | None = None):
        self.path, self.compression, self.delimiter, self.excel = path, compression, delimiter, excel
        # With a form, every row is written (--clean), unnumbered, with each
        # checked column's form and reason beside its own fields.
        self.form = form
        self._names = source.names
        taken = set(self._names)
        self.row = None if form is not None else free_name(ROW, taken)
        if self.row is not None:
            taken.add(self.row)
        # Each checked column's form (cpf_normalized) and reason (cpf_reason), named after it.
        self.form_columns, self.reason_columns = [], []
        for column in checked:
            if form is not None:
                self.form_columns.append(free_name(f"{column}_{form}", taken))
                taken.add(self.form_columns[-1])
            self.reason_columns.append(free_name(f"{column}_reason", taken))
            taken.add(self.reason_columns[-1])
        self._target = Target(path)
        self.rows = 0
        self._opened = False
        self._sink = self._writer = self._gzip = self._file = None

    def added(self) -> list[str]:
        """The names of the columns added after the input's own."""
        if self.form is None:
            return self.reason_columns
        return [name for pair in zip(self.form_columns, self.reason_columns) for name in pair]

    def _texts(self, reasons: list[pa.Array], forms: list[pa.Array] | None) -> list[pa.Array]:
        """The added columns' texts: each reason's (in Portuguese for
        --excel), after its form where the rows are cleaned."""
        why = [(translated(r) if self.excel else r).dictionary_decode() for r in reasons]
        if self.form is None:
            return why
        return [column for pair in zip(forms, why) for column in pair]

    def write(self, batch: pa.RecordBatch, first_row: int, invalid: pa.Array, reasons: list[pa.Array],
              forms: list[pa.Array] | None = None):
        """The rows of `batch` where `invalid`, numbered from `first_row`,
        with each checked column's reason as text; where the rows are
        cleaned, every row, with each checked column's form in `forms`."""
        if self.form is not None:
            rows = pa.RecordBatch.from_arrays([*batch.columns, *self._texts(reasons, forms)],
                                              [*batch.schema.names, *self.added()])
        else:
            # Only the invalid rows numbered and taken: a number for every
            # row would cost more than the rows' check.
            picked = pc.indices_nonzero(invalid)
            numbers = pc.add(picked.cast(pa.int64()), first_row)
            rows = pa.RecordBatch.from_arrays(
                [numbers, *batch.take(picked).columns, *self._texts([r.take(picked) for r in reasons], None)],
                [self.row, *batch.schema.names, *self.added()])
        if rows.num_rows == 0 and self._opened:
            return
        self._open(rows.schema)
        self.rows += rows.num_rows
        self._guarded(self._put, rows)

    def write_records(self, lines: list[bytes], first_row: int, invalid: pa.Array, reasons: list[pa.Array],
                      forms: list[pa.Array] | None = None):
        """As write, for the rows of a JSON lines file given as its raw
        `lines`: each written one whole, whatever its fields' types (see
        _put_records)."""
        picked = pa.array(range(len(lines)), pa.int64()) if self.form is not None else pc.indices_nonzero(invalid)
        if len(picked) == 0:
            return
        texts = self._texts([r.take(picked) for r in reasons], None if forms is None else forms)
        added = [column.to_pylist() for column in texts]
        numbers = [first_row + i for i in picked.to_pylist()]
        records = [json.loads(lines[i]) for i in picked.to_pylist()]
        self._put_records(numbers, records, added)
        self.rows += len(records)

    def _put_records(self, numbers: list[int], records: list[dict], added: list[list[str]]):
        """Records as a batch of the first record's names, as text (JSON's
        own for what is not a string)."""
        columns = [] if self.row is None else [pa.array(numbers, pa.int64())]
        columns += [pa.array([as_text(r.get(name)) for r in records], pa.string()) for name in self._names]
        columns += [pa.array(texts, pa.string()) for texts in added]
        names = [] if self.row is None else [self.row]
        batch = pa.RecordBatch.from_arrays(columns, [*names, *self._names, *self.added()])
        self._open(batch.schema)
        self._guarded(self._put, batch)

    def _put(self, rows: pa.RecordBatch):
        self._writer.write_batch(rows)

    def _open_writer(self, schema: pa.Schema | None):
        """The format's writer over self._file."""
        raise NotImplementedError

    def _guarded(self, step, *args):
        try:
            return step(*args)
        except OSError as error:
            raise InputError(f"{self.path}: cannot be written: {reason_of(error)}") from None

    def _open(self, schema: pa.Schema | None):
        if self._opened:
            return
        self._opened = True
        self._file = self._guarded(self._target.open)
        self._guarded(self._open_writer, schema)

    def _stream(self):
        """The bytes of the file, compressed as its name says."""
        if self.compression == "gzip":
            # At level 1: pyarrow's own stream takes zlib's default, several
            # times slower than the check itself on a large file, for a few
            # per cent of size.
            self._gzip = gzip.GzipFile(fileobj=self._file, mode="wb", compresslevel=1)
            return pa.PythonFile(self._gzip, mode="w")
        raw = pa.PythonFile(self._file, mode="w")
        return pa.CompressedOutputStream(raw, self.compression) if self.compression else raw

    def finish(self, names: list[str]):
        """Puts the file in place; a file without a batch gets its header alone."""
        numbered = [] if self.row is None else [(self.row, pa.int64())]
        self._open(pa.schema(numbered + [(name, pa.string()) for name in [*names, *self.added()]]))
        self._guarded(self._close)
        self._guarded(self._target.finish)

    def discard(self):
        try:
            self._close()
        except OSError:
            # The error that stopped the writing is the one to report.
            pass
        finally:
            self._target.discard()

    def _close(self):
        if self._writer is not None and self._writer is not self._sink:
            self._writer.close()
        if self._sink is not None and not self._sink.closed:
            self._sink.close()
        for opened in (self._gzip, self._file):
            if opened is not None and not opened.closed:
                opened.close()


class CsvRows(InvalidRows):
    """CSV in the delimiter asked; with `excel`, as Excel in Portuguese
    opens it, formulas neutralised."""

    def _open_writer(self, schema):
        self._sink = self._stream()
        if self.excel:
            self._sink.write(EXCEL_BOM)
        options = pa_csv.WriteOptions(delimiter=self.delimiter, eol="\r\n" if self.excel else "\n")
        self._writer = pa_csv.CSVWriter(self._sink, schema, write_options=options)

    def _put(self, rows):
        self._writer.write_batch(neutralised(rows) if self.excel else rows)


class ParquetRows(InvalidRows):
    """Parquet, compressed as its name says, else with snappy."""

    def _open_writer(self, schema):
        import pyarrow.parquet as pq
        self._writer = pq.ParquetWriter(self._file, schema, compression=self.compression or "snappy")


class JsonLinesRows(InvalidRows):
    """JSON lines; a JSON lines input's records written whole."""

    def _open_writer(self, schema):
        self._sink = self._writer = self._stream()

    def _put(self, rows):
        self._sink.write(b"".join((json.dumps(record, ensure_ascii=False, default=json_value) + "\n").encode()
                                  for record in rows.to_pylist()))

    def _put_records(self, numbers, records, added):
        self._open(None)
        lines = []
        for k, (number, record) in enumerate(zip(numbers, records)):
            fields = {name: texts[k] for name, texts in zip(self.added(), added)}
            numbered = {} if self.row is None else {self.row: number}
            lines.append((json.dumps({**numbered, **record, **fields}, ensure_ascii=False,
                                     default=json_value) + "\n").encode())
        self._guarded(self._sink.write, b"".join(lines))


STDOUT = "-"


class Target:
    """Where the rows go. A regular file, or one yet to be, is written as a
    hidden file of an unpredictable name beside it, made anew (never one
    that is there, nor through a link planted under its name), and put in
    its place, with the mode of the file it replaces (a new one's: 0666
    less the umask), only once it is whole; a link to a file replaces the
    file it points to. A FIFO, a character device (/dev/null) and standard
    output (`-`) are written as they are, never replaced."""

    def __init__(self, path: pathlib.Path):
        self.path, self.partial, self._stream = path, None, False
        if str(path) == STDOUT:
            self._stream = True
            return
        try:
            found = os.stat(path)
        except FileNotFoundError:
            found = None
        if found is not None and (stat.S_ISFIFO(found.st_mode) or stat.S_ISCHR(found.st_mode)):
            self._stream = True
        elif found is not None and not stat.S_ISREG(found.st_mode):
            raise InputError(f"{path}: not a file, a FIFO or a character device: give --invalid-rows a file name")
        # A link to a file: the file it points to is replaced, the link kept.
        self._place = pathlib.Path(os.path.realpath(path)) if found is not None else path
        if found is not None:
            self._mode = stat.S_IMODE(found.st_mode)
        else:
            umask = os.umask(0)
            os.umask(umask)
            self._mode = 0o666 & ~umask

    def open(self):
        """The binary file the rows are written to."""
        if str(self.path) == STDOUT:
            sys.stdout.flush()
            return os.fdopen(os.dup(sys.stdout.fileno()), "wb")
        if self._stream:
            return open(self.path, "wb")
        # Created anew with O_EXCL (a planted link is refused, not followed)
        # under a random name, known before it exists, so that a signal at
        # any point leaves nothing that discard would not remove.
        for _ in range(100):
            self.partial = self._place.with_name(f".{self._place.name}.{secrets.token_hex(8)}.partial")
            try:
                descriptor = os.open(self.partial, os.O_WRONLY | os.O_CREAT | os.O_EXCL | os.O_NOFOLLOW |
                                     os.O_CLOEXEC, 0o600)
                break
            except FileExistsError:
                continue
        else:
            raise FileExistsError(errno.EEXIST, "no free name for the partial file", str(self.partial))
        os.fchmod(descriptor, self._mode)
        return os.fdopen(descriptor, "wb")

    def finish(self):
        if self.partial is not None:
            os.replace(self.partial, self._place)
            self.partial = None

    def discard(self):
        if self.partial is not None:
            try:
                self.partial.unlink(missing_ok=True)
            except OSError:
                pass
            self.partial = None
