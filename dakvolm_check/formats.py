"""Which format a file is in, and its rows as a stream of Arrow record batches,
every column read as text: pyarrow's streaming readers, a batch at a time."""

import codecs
import csv
import io
import json
import pathlib
import re
import zipfile
from dataclasses import dataclass

import numpy as np
import pyarrow as pa
import pyarrow.csv as pa_csv

# Magic numbers at the start of a file, and the formats we name but do not read.
GZIP, ZSTD, PARQUET, ZIP = b"\x1f\x8b", b"\x28\xb5\x2f\xfd", b"PAR1", b"PK\x03\x04"
UNSUPPORTED = {b"BZh": "bzip2-compressed", b"\xfd7zXZ\x00": "xz-compressed",
               b"\xd0\xcf\x11\xe0": "an old Excel workbook: export it as CSV"}
SUFFIXES = {".csv": "csv", ".tsv": "csv", ".txt": "csv", ".parquet": "parquet", ".pq": "parquet",
            ".jsonl": "jsonl", ".ndjson": "jsonl"}
COMPRESSIONS = {".gz": "gzip", ".gzip": "gzip", ".zst": "zstd", ".zstd": "zstd"}
# Blocks of pyarrow's own default size: its readers read ahead a block for
# each of its threads, so that larger blocks cost memory in proportion to the
# processor's threads, and more of it on a larger file, for no gain in speed.
BLOCK = 1 << 20


class InputError(Exception):
    """A file that cannot be read as asked: one line for the user."""


@dataclass
class Layout:
    format: str  # "csv", "parquet" or "jsonl"
    compression: str | None  # "gzip", "zstd", "zip" or None
    delimiter: str = ","
    member: str | None = None  # the file read within a zip archive


def zip_member(path, wanted: str | None) -> str:
    """The file of a zip archive to read: `wanted`, else its only one. A
    workbook is no archive of files to read."""
    try:
        with zipfile.ZipFile(path) as archive:
            names = [info.filename for info in archive.infolist() if not info.is_dir()]
    except zipfile.BadZipFile as error:
        raise InputError(f"{path}: a damaged zip archive: {error}") from None
    if "[Content_Types].xml" in names and any(n.startswith("xl/") for n in names):
        raise InputError(f"{path}: unsupported format, an Excel workbook: export it as CSV")
    if wanted is not None:
        if wanted not in names:
            raise InputError(f"{path} holds no {wanted!r}; it holds: {', '.join(names)}")
        return wanted
    if len(names) != 1:
        raise InputError(f"{path} holds {len(names)} files ({', '.join(names[:8])}{', ...' if len(names) > 8 else ''}"
                         "): name one with --member")
    return names[0]


FORMATS = {"csv": "csv", "tsv": "csv", "parquet": "parquet", "jsonl": "jsonl"}


def layout_of(path: pathlib.Path, delimiter: str | None, given: str | None = None,
              member: str | None = None) -> Layout:
    """The format `given` (--format), else from the file's name, else from its
    first bytes; the compression from its first bytes, else its name. A zip
    archive is read as the one file it holds (or `member`), by that file's
    name and bytes."""
    with open(path, "rb") as file:
        head = file.read(8)
    name = path
    if head.startswith(ZIP):
        member = zip_member(path, member)
        name = pathlib.PurePath(member)
        raw, stream = _stream(path, "zip", member)
        try:
            head = stream.read(8)
        finally:
            raw.close()
        compression = "zip"
    else:
        member = None
        suffixes = [s.lower() for s in path.suffixes]
        compression = COMPRESSIONS.get(suffixes[-1]) if suffixes else None
        if head.startswith(GZIP):
            compression = "gzip"
        elif head.startswith(ZSTD):
            compression = "zstd"
    for magic, what in {**UNSUPPORTED, GZIP: "a gzip file", ZSTD: "a zstd file", ZIP: "a zip archive"}.items():
        if head.startswith(magic) and (compression == "zip" or magic in UNSUPPORTED):
            raise InputError(f"{path}: unsupported format, {what}" + (f" inside a zip archive" if member else ""))
    if head.startswith(PARQUET) or given == "parquet":
        if member is not None:
            raise InputError(f"{path}: a Parquet file inside a zip archive: unzip it first")
        return Layout("parquet", None)
    suffixes = [s.lower() for s in name.suffixes]
    inner = suffixes[-2] if compression in ("gzip", "zstd") and len(suffixes) > 1 else (suffixes[-1] if suffixes else "")
    named = FORMATS[given] if given is not None else SUFFIXES.get(inner)
    if named is None and inner and inner not in COMPRESSIONS:
        if not _looks_like_text(path, compression, member):
            raise InputError(f"{path}: unsupported format ({inner}): give a CSV, Parquet or JSON lines file, "
                             "or --format")
    if named == "parquet":
        raise InputError(f"{path}: not a Parquet file (no PAR1 at its start)")
    if named is None:
        named = "jsonl" if _without_bom(_first_text(path, compression, member)).lstrip().startswith("{") else "csv"
    layout = Layout(named, compression, member=member)
    if named == "csv":
        tab = given == "tsv" or (given is None and inner == ".tsv")
        layout.delimiter = delimiter or ("\t" if given == "tsv" else
                                         _sniff_delimiter(_first_text(path, compression, member), tab))
    return layout


class _Zipped:
    """A zip archive opened on one member, which `member` reads as it is
    inflated; tell() is the place in the archive, for the progress bar."""

    def __init__(self, path, name):
        self._archive = zipfile.ZipFile(path)
        self.member = self._archive.open(name)
        self.closed = False

    def tell(self):
        return self._archive.fp.tell() if self._archive.fp is not None else 0

    def close(self):
        self.member.close()
        self._archive.close()
        self.closed = True


def _stream(path, compression, member=None):
    if compression == "zip":
        zipped = _Zipped(path, member)
        return zipped, zipped.member
    raw = pa.OSFile(str(path))
    return raw, (pa.CompressedInputStream(raw, compression) if compression else raw)


def _first_text(path, compression, member=None, size=1 << 16) -> str:
    raw, stream = _stream(path, compression, member)
    try:
        return stream.read(size).decode("utf-8", errors="replace")
    except (OSError, pa.ArrowException) as error:
        raise InputError(f"{path}: cannot be read as {compression or 'text'}: {error}") from None
    finally:
        raw.close()


def _looks_like_text(path, compression, member=None) -> bool:
    """No NUL and no control character but tab and line breaks in the first
    4 KiB: text in any 8-bit encoding (a Latin-1 export's accents included)."""
    text = _first_text(path, compression, member, 4096)
    return not any(c < " " and c not in "\t\r\n" for c in text)


def _sniff_delimiter(text: str, tab_named: bool) -> str:
    """`;` or tab where the header holds it and no other candidate; else `,`."""
    header = text.split("\n", 1)[0]
    present = [d for d in (",", ";", "\t", "|") if d in header]
    if tab_named and "\t" in present:
        return "\t"
    return present[0] if len(present) == 1 else ","


BOM = "\ufeff"


def _without_bom(text: str) -> str:
    """A byte-order mark, as Excel's "CSV UTF-8" starts a file with, is no
    part of the first name (pyarrow's readers skip it too)."""
    return text[1:] if text.startswith(BOM) else text


class _BomSkipped:
    """A stream without the UTF-8 byte-order mark it may start with, for
    pyarrow's JSON reader, which takes one for a malformed record."""

    def __init__(self, stream):
        self._stream, self._started, self.closed, self._abandoned = stream, False, False, False

    def abandon(self):
        self._abandoned = True

    def read(self, size=-1):
        if self._abandoned:
            return b""
        data = self._stream.read(size)
        if not self._started:
            self._started = True
            if data.startswith(BOM.encode()):
                data = data[3:] + (self._stream.read(3) if size is not None and size >= 0 else b"")
        return data

    def readable(self):
        return True

    def close(self):
        self.closed = True


def detect_encoding(path, compression, member=None) -> str:
    """UTF-8 where the file's first MiB is UTF-8, else Windows-1252, what
    Brazilian government exports and Excel write (Latin-1 where a byte is
    one Windows-1252 leaves undefined). The identifiers are ASCII either way."""
    raw, stream = _stream(path, compression, member)
    try:
        start = stream.read(1 << 20)
    except (OSError, pa.ArrowException) as error:
        raise InputError(f"{path}: cannot be read as {compression or 'text'}: {error}") from None
    finally:
        raw.close()
    for encoding in ("utf-8", "cp1252"):
        try:
            # A character cut at the end of the sample is no fault of the file.
            codecs.getincrementaldecoder(encoding)().decode(start, final=False)
            return encoding
        except UnicodeDecodeError:
            pass
    return "latin-1"


def header_of(path, layout: Layout, encoding: str) -> list[str]:
    """The column names of a CSV file, from its first record."""
    raw, stream = _stream(path, layout.compression, layout.member)
    try:
        start = stream.read(1 << 20)
    finally:
        raw.close()
    text = _without_bom(start.decode(encoding, errors="replace"))
    first = next(csv.reader(io.StringIO(text), delimiter=layout.delimiter), None)
    if not first:
        raise InputError(f"{path}: empty file, no header")
    return first


def _first_keys(path, layout: Layout, encoding: str) -> list[str]:
    """The field names of a JSON lines file, from its first record."""
    raw, stream = _stream(path, layout.compression, layout.member)
    try:
        start = _without_bom(stream.read(1 << 20).decode(encoding, errors="replace"))
    finally:
        raw.close()
    line = next((l for l in start.splitlines() if l.strip()), "")
    try:
        record = json.loads(line)
    except json.JSONDecodeError as error:
        raise InputError(f"{path}: line 1 is not JSON: {error}") from None
    if not isinstance(record, dict):
        raise InputError(f"{path}: line 1 is not a JSON object")
    return list(record)


def bad_record(path, layout: Layout, encoding: str) -> str | None:
    """Where a CSV file first holds a record of another field count than its
    header, or a quote that never closes, for the errors pyarrow's streaming
    reader gives without a place or not at all."""
    raw, stream = _stream(path, layout.compression, layout.member)
    start = 1
    try:
        text = io.TextIOWrapper(stream, encoding=encoding, errors="replace", newline="")
        reader = csv.reader(text, delimiter=layout.delimiter, strict=True)
        header = next(reader, [])
        start = reader.line_num + 1
        for record in reader:
            if record and len(record) != len(header):
                return f"line {reader.line_num}: {len(record)} fields where the header has {len(header)}"
            start = reader.line_num + 1
    except csv.Error as error:
        if "unexpected end of data" in str(error):
            return f"line {start}: a quoted field that never ends (its closing quote is missing)"
        return f"line {reader.line_num}: {error}"
    finally:
        raw.close()
    return None


class _QuoteCount:
    """A stream's bytes passed through as they are read, their quotes
    counted: in a CSV file whose every quoted field is closed the count is
    even (a quote inside one is doubled), where pyarrow's reader takes an
    unclosed one to run to the end of the file and says nothing. A file that
    does not end its last line gets the line break, so that a header alone
    is one (pyarrow sees no record in it)."""

    def __init__(self, stream):
        self._stream, self.count, self.closed = stream, 0, False
        self._next, self._abandoned = None, False

    def abandon(self):
        self._abandoned = True

    def read(self, size=-1):
        if self._abandoned:
            return b""
        # One read ahead, to know the last block: the line break must come
        # in it, as pyarrow looks for the header within one block.
        data = self._stream.read(size) if self._next is None else self._next
        self._next = self._stream.read(size) if data else b""
        if data and not self._next and not data.endswith(b"\n"):
            data += b"\n"
        # numpy's compare and count, three times as fast as bytes.count here.
        self.count += int(np.count_nonzero(np.frombuffer(data, np.uint8) == ord('"')))
        return data

    def readable(self):
        return True

    def close(self):
        self.closed = True


class JsonLines:
    """The records of a JSON lines file as raw lines, in step with the
    batches pyarrow reads from it (which skip blank lines), for writing
    whole records whose other fields the batches leave out."""

    def __init__(self, path, layout: Layout):
        self._raw, self._stream = _stream(path, layout.compression, layout.member)
        self._lines = self._read()

    def _read(self):
        rest, first = b"", True
        while block := self._stream.read(1 << 20):
            if first and block.startswith(BOM.encode()):
                block = block[3:]
            first = False
            lines = (rest + block).split(b"\n")
            rest = lines.pop()
            yield from (line for line in lines if line.strip())
        if rest.strip():
            yield rest

    def take(self, count: int) -> list[bytes]:
        return [next(self._lines) for _ in range(count)]

    def close(self):
        self._raw.close()


class Batches:
    """The rows of a file as record batches; `done()` tells how much of the
    file (bytes, or rows for Parquet) has been read, of `total`."""

    def __init__(self, path, layout: Layout, columns: list[str] | None, text_columns: list[str], encoding: str,
                 header: bool = True, block: int = BLOCK):
        self.path, self.layout, self._header, self._block = path, layout, header, block
        self._raw = None
        if layout.format == "parquet":
            # Imported where a file needs it: each is a part of the start-up.
            import pyarrow.parquet as pq
            self._parquet = pq.ParquetFile(str(path))
            self.names = self._parquet.schema_arrow.names
            self.total = self._parquet.metadata.num_rows
            self._read = 0
        else:
            self.total = pathlib.Path(path).stat().st_size
            self.names = (header_of if layout.format == "csv" else _first_keys)(path, layout, encoding)
            if not header:
                # Named by position from 1, as cut numbers fields.
                self.names = [str(i + 1) for i in range(len(self.names))]
        self._columns, self._text_columns, self._encoding = columns, text_columns, encoding

    def missing(self, wanted):
        """The wanted columns the file lacks."""
        return [c for c in wanted if c not in self.names]

    def __iter__(self):
        if self.layout.format == "parquet":
            for batch in self._parquet.iter_batches(batch_size=1 << 16, columns=self._columns):
                self._read += batch.num_rows
                yield batch
            return
        self._raw, stream = _stream(self.path, self.layout.compression, self.layout.member)
        try:
            if self.layout.format == "jsonl":
                yield from self._json_batches(stream)
                return
            quotes = _QuoteCount(stream)
            reader = pa_csv.open_csv(
                quotes,
                read_options=pa_csv.ReadOptions(block_size=self._block, encoding=self._encoding,
                                                column_names=None if self._header else self.names),
                # A quoted field may hold a line break (an address, a note):
                # pyarrow asks to be told, at no cost measured here.
                parse_options=pa_csv.ParseOptions(delimiter=self.layout.delimiter, newlines_in_values=True),
                convert_options=pa_csv.ConvertOptions(
                    column_types={name: pa.string() for name in self.names}, include_columns=self._columns,
                    strings_can_be_null=True, null_values=[""]))
            try:
                yield from reader
            finally:
                # pyarrow reads ahead on a thread of its own, which may be
                # waiting to read the wrapper when a fault stops the scan:
                # the reads end at once, and closing the reader waits for
                # that thread, which must not be left inside the wrapper
                # when the interpreter exits.
                quotes.abandon()
                reader.close()
            # An odd count may also be a quote inside an unquoted field, which
            # is text: the strict reading tells which.
            if quotes.count % 2 and (where := bad_record(self.path, self.layout, self._encoding)):
                raise InputError(f"{self.path}: malformed CSV at {where}")
        finally:
            self._raw.close()

    def _json_batches(self, stream):
        """The identifier fields alone, as text: the other fields' types are
        no concern of the check, and pyarrow's reader would refuse a field
        whose type changes (null for a block, text after). An identifier
        field of another type is an input error with its row, from 1 over
        the whole file."""
        import pyarrow.json as pa_json
        schema = pa.schema([(name, pa.string()) for name in self._text_columns])
        lines = _BomSkipped(stream)
        rows, reader = 0, None
        try:
            # The reader reads its first block as it opens.
            reader = pa_json.open_json(lines, read_options=pa_json.ReadOptions(block_size=self._block),
                                       parse_options=pa_json.ParseOptions(explicit_schema=schema,
                                                                          unexpected_field_behavior="ignore"))
            for batch in reader:
                rows += batch.num_rows
                yield batch
        except pa.ArrowInvalid as error:
            found = re.search(r"Column\(/(.*?)\) changed from \w+ to (\w+) in row (\d+)", str(error))
            if found is None:
                raise
            name, kind, row = found.group(1), found.group(2), int(found.group(3))
            what = ("a number: numbers lose the leading zeros of an identifier, so write it as text"
                    if kind == "number" else f"{'an' if kind[0] in 'aeiou' else 'a'} {kind}, not text")
            raise InputError(f"{self.path}: row {rows + row + 1}: {name!r} holds {what}") from None
        finally:
            # As for a CSV file, below.
            lines.abandon()
            if reader is not None:
                reader.close()

    def done(self) -> int:
        if self.layout.format == "parquet":
            return self._read
        return self._raw.tell() if self._raw is not None and not self._raw.closed else 0
