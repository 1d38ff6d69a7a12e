"""Which format a file is in, and its rows as a stream of Arrow record batches,
every column read as text: the input opened once, one type per format over
it (its column names, its batches, its end), pyarrow's streaming readers a
batch at a time."""

import codecs
import csv
import io
import json
import pathlib
import re
import zipfile
from dataclasses import dataclass
from functools import cached_property

import numpy as np
import pyarrow as pa
import pyarrow.csv as pa_csv

# Blocks of pyarrow's own default size: its readers read ahead a block for
# each of its threads, so that larger blocks cost memory in proportion to the
# processor's threads, and more of it on a larger file, for no gain in speed.
BLOCK = 1 << 20
# What is read of a file's start to tell what it is: its format, encoding,
# delimiter and names.
HEAD = 1 << 20
# A CSV header is read whole up to this size (a million columns).
LONGEST_HEADER = 64 << 20


class InputError(Exception):
    """A file that cannot be read as asked: one line for the user."""


# What a name and what first bytes say of a file, for the input and the
# output alike.
SUFFIXES = {".csv": "csv", ".tsv": "csv", ".txt": "csv", ".parquet": "parquet", ".pq": "parquet",
            ".jsonl": "jsonl", ".ndjson": "jsonl"}
COMPRESSIONS = {".gz": "gzip", ".gzip": "gzip", ".zst": "zstd", ".zstd": "zstd"}
# An empty zip archive is its end record alone.
MAGIC = {b"\x1f\x8b": "gzip", b"\x28\xb5\x2f\xfd": "zstd", b"PAR1": "parquet", b"PK\x03\x04": "zip",
         b"PK\x05\x06": "zip"}
UNSUPPORTED = {b"BZh": "bzip2-compressed", b"\xfd7zXZ\x00": "xz-compressed",
               b"\xd0\xcf\x11\xe0": "an old Excel workbook: export it as CSV"}
NAMED = {"gzip": "a gzip file", "zstd": "a zstd file", "zip": "a zip archive"}


@dataclass(frozen=True)
class Name:
    """What a file's name says: its format (None where its suffix names
    none), its compression, and the suffix the format is read from."""
    format: str | None
    compression: str | None
    suffix: str

    @property
    def tsv(self) -> bool:
        return self.suffix == ".tsv"


def name_of(path: pathlib.PurePath) -> Name:
    suffixes = [s.lower() for s in path.suffixes]
    compression = COMPRESSIONS.get(suffixes[-1]) if suffixes else None
    inner = suffixes[-2] if compression and len(suffixes) > 1 else (suffixes[-1] if suffixes else "")
    return Name(SUFFIXES.get(inner), compression, inner)


def magic_of(head: bytes) -> str | None:
    """"gzip", "zstd", "parquet" or "zip" where the first bytes say so;
    None for anything else."""
    return next((what for magic, what in MAGIC.items() if head.startswith(magic)), None)


def refuse_unsupported(path, head: bytes, inside_zip: bool):
    for magic, what in UNSUPPORTED.items():
        if head.startswith(magic):
            raise InputError(f"{path}: unsupported format, {what}" + (" inside a zip archive" if inside_zip else ""))
    if inside_zip and magic_of(head) in NAMED:
        raise InputError(f"{path}: unsupported format, {NAMED[magic_of(head)]} inside a zip archive")


def zip_member(path, archive: zipfile.ZipFile, wanted: str | None) -> str:
    """The file of a zip archive to read: `wanted`, else its only one. A
    workbook is no archive of files to read."""
    names = [info.filename for info in archive.infolist() if not info.is_dir()]
    if "[Content_Types].xml" in names and any(n.startswith("xl/") for n in names):
        raise InputError(f"{path}: unsupported format, an Excel workbook: export it as CSV")
    if not names:
        folders = " (only folders)" if archive.infolist() else ""
        raise InputError(f"{path}: an empty zip archive, no file in it{folders}")
    if wanted is not None:
        if wanted not in names:
            raise InputError(f"{path} holds no {wanted!r}; it holds: {', '.join(names[:8])}"
                             f"{f' and {len(names) - 8:,} more' if len(names) > 8 else ''}")
        return wanted
    if len(names) != 1:
        raise InputError(f"{path} holds {len(names)} files ({', '.join(names[:8])}{', ...' if len(names) > 8 else ''}"
                         "): name one with --member")
    return names[0]


class Source:
    """The input, opened once: its bytes as a stream (inflated from gzip,
    zstd, or the one file of a zip archive read in place), whose first MiB,
    `head`, tells what the file is and is given back in front of the rest
    by read(); tell() is the place in the file, for the progress bar. A
    Parquet file is read by its own reader from `file`."""

    def __init__(self, path: pathlib.Path, wanted_member: str | None):
        self.path, self.member, self.compression = path, None, None
        self.file = pa.OSFile(str(path))
        self._archive = self._stream = None
        try:
            first = self.file.read(8)
            self.file.seek(0)
            self.magic = magic_of(first)
            name = path
            if first.startswith(b"PK\x05\x06"):
                raise InputError(f"{path}: an empty zip archive, no file in it")
            if self.magic == "zip":
                try:
                    self._archive = zipfile.ZipFile(self.file)
                except zipfile.BadZipFile as error:
                    raise InputError(f"{path}: a damaged zip archive: {error}") from None
                self.member = zip_member(path, self._archive, wanted_member)
                self._stream = self._archive.open(self.member)
                self.compression, name = "zip", pathlib.PurePath(self.member)
            elif self.magic == "parquet":
                self.name = name_of(path)
                self.head = first
                self._rest = b""
                return
            else:
                self.compression = self.magic if self.magic in ("gzip", "zstd") else name_of(path).compression
                self._stream = pa.CompressedInputStream(self.file, self.compression) if self.compression else self.file
            self.name = name_of(name)
            try:
                self.head = self._stream.read(HEAD)
            except (OSError, pa.ArrowException, zipfile.BadZipFile) as error:
                raise InputError(f"{path}: cannot be read as {self.compression or 'text'}: {error}") from None
            if self.magic == "zip":
                refuse_unsupported(path, self.head, True)
                if magic_of(self.head) == "parquet":
                    raise InputError(f"{path}: a Parquet file inside a zip archive: unzip it first")
            else:
                refuse_unsupported(path, first, False)
            self._rest = self.head
        except BaseException:
            self.close()
            raise

    def read(self, size=-1) -> bytes:
        if self._rest:
            if size is None or size < 0:
                data, self._rest = self._rest + self._stream.read(), b""
            else:
                data, self._rest = self._rest[:size], self._rest[size:]
            return data
        return self._stream.read(size)

    def reach_line_end(self, limit: int):
        """The head made to hold its first line whole, where that is longer
        than the head (a header of many thousand columns), up to `limit`
        bytes; before anything is read."""
        while b"\n" not in self.head and len(self.head) < limit:
            more = self._stream.read(HEAD)
            if not more:
                break
            self.head += more
            self._rest += more
        self.__dict__.pop("text", None)

    def tell(self) -> int:
        return 0 if self.file.closed else self.file.tell()

    @cached_property
    def text(self) -> str:
        """The head as text, its byte-order mark dropped (decoded once)."""
        return _without_bom(self.head.decode("utf-8", errors="replace"))

    def close(self):
        for part in (self._stream, self._archive):
            if part is not None and part is not self.file:
                part.close()
        self.file.close()


def _looks_like_text(head: bytes) -> bool:
    """No NUL and no control character but tab and line breaks in the first
    4 KiB: text in any 8-bit encoding (a Latin-1 export's accents included)."""
    text = head[:4096].decode("utf-8", errors="replace")
    return not any(c < " " and c not in "\t\r\n" for c in text)


def _sniff_delimiter(text: str, tab_named: bool) -> str:
    """`;` or tab where the header holds it and no other candidate; else `,`.
    What is quoted is text, whatever it holds (`"RUA A, 10"`)."""
    header = re.sub(r'"[^"]*"', "", text.split("\n", 1)[0])
    present = [d for d in (",", ";", "\t", "|") if d in header]
    if tab_named and "\t" in present:
        return "\t"
    return present[0] if len(present) == 1 else ","


BOM = "\ufeff"


def _without_bom(text: str) -> str:
    """A byte-order mark, as Excel's "CSV UTF-8" starts a file with, is no
    part of the first name (pyarrow's readers skip it too)."""
    return text[1:] if text.startswith(BOM) else text


def detect_encoding(head: bytes) -> str:
    """UTF-8 where the file's first MiB is UTF-8, else Windows-1252, what
    Brazilian government exports and Excel write (Latin-1 where a byte is
    one Windows-1252 leaves undefined). The identifiers are ASCII either way."""
    for encoding in ("utf-8", "cp1252"):
        try:
            # A character cut at the end of the sample is no fault of the file.
            codecs.getincrementaldecoder(encoding)().decode(head, final=False)
            return encoding
        except UnicodeDecodeError:
            pass
    return "latin-1"


class _Passed:
    """A stream's bytes passed through as pyarrow's readers read them, which
    abandon() ends at once: pyarrow reads ahead on a thread of its own,
    which may be waiting to read here when a fault stops the scan, and
    closing the reader waits for that thread, which must not be left inside
    the wrapper when the interpreter exits."""

    def __init__(self, source: Source):
        self._source, self.closed, self._abandoned = source, False, False

    def abandon(self):
        self._abandoned = True

    def read(self, size=-1):
        return b"" if self._abandoned else self._source.read(size)

    def readable(self):
        return True

    def close(self):
        self.closed = True


class _QuoteCount(_Passed):
    """The bytes with their quotes counted: in a CSV file whose every quoted
    field is closed the count is even (a quote inside one is doubled), where
    pyarrow's reader takes an unclosed one to run to the end of the file and
    says nothing. A file that does not end its last line gets the line
    break, so that a header alone is one (pyarrow sees no record in it)."""

    def __init__(self, source: Source):
        super().__init__(source)
        self.count, self._next = 0, None

    def read(self, size=-1):
        if self._abandoned:
            return b""
        # One read ahead, to know the last block: the line break must come
        # in it, as pyarrow looks for the header within one block.
        data = self._source.read(size) if self._next is None else self._next
        self._next = self._source.read(size) if data else b""
        if data and not self._next and not data.endswith(b"\n"):
            data += b"\n"
        # numpy's compare and count, three times as fast as bytes.count here.
        self.count += int(np.count_nonzero(np.frombuffer(data, np.uint8) == ord('"')))
        return data


class _Lines(_Passed):
    """The bytes without the UTF-8 byte-order mark they may start with
    (pyarrow's JSON reader takes one for a malformed record), kept as the
    file's non-blank lines until take() hands them out: the records, in
    step with the batches the reader makes of them, for writing whole
    records whose other fields the batches leave out (`keep`)."""

    def __init__(self, source: Source, keep: bool):
        super().__init__(source)
        self._started, self._keep, self._rest, self._lines = False, keep, b"", []

    def read(self, size=-1):
        if self._abandoned:
            return b""
        data = self._source.read(size)
        if not self._started:
            self._started = True
            if data.startswith(BOM.encode()):
                data = data[3:] + (self._source.read(3) if size is not None and size >= 0 else b"")
        if self._keep:
            # At the end (no data), the rest is the last line.
            lines = (self._rest + data).split(b"\n")
            self._rest = lines.pop() if data else b""
            self._lines.extend(line for line in lines if line.strip())
        return data

    def take(self, count: int) -> list[bytes]:
        taken, self._lines = self._lines[:count], self._lines[count:]
        return taken


class _Raw(io.RawIOBase):
    """A source as a raw stream, for io's text reader."""

    def __init__(self, source: Source):
        super().__init__()
        self._source = source

    def readable(self):
        return True

    def readinto(self, buffer):
        data = self._source.read(len(buffer))
        buffer[:len(data)] = data
        return len(data)


def bad_record(csv_input: "CsvInput", encoding: str) -> str | None:
    """Where a CSV file first holds a record of another field count than its
    header, or a quote that never closes, for the errors pyarrow's streaming
    reader gives without a place or not at all: the file read a second
    time, once the check has failed."""
    source = Source(csv_input.path, csv_input.member)
    start = 1
    # A field as long as the reader's own limit, no more: past it, the
    # field is a quote that runs on (or one longer than the limit).
    csv.field_size_limit(csv_input.block)
    try:
        text = io.TextIOWrapper(io.BufferedReader(_Raw(source)), encoding=encoding, errors="replace", newline="")
        reader = csv.reader(text, delimiter=csv_input.delimiter, strict=True)
        header = next(reader, [])
        start = reader.line_num + 1
        for record in reader:
            if record and len(record) != len(header):
                return f"line {reader.line_num}: {len(record)} fields where the header has {len(header)}"
            start = reader.line_num + 1
    except csv.Error as error:
        if "unexpected end of data" in str(error):
            return f"line {start}: a quoted field that never ends (its closing quote is missing)"
        if "field larger than field limit" in str(error):
            return (f"line {start}: a field longer than {csv_input.block >> 20} MiB, the longest read (a quote "
                    "that never closes, or give --field-limit with a larger size)")
        return f"line {reader.line_num}: {error}"
    finally:
        source.close()
    return None


def bad_utf8(input: "Input") -> int | None:
    """The line where a file told to be UTF-8 first is not: the file read
    a second time, once the check has failed."""
    source = Source(input.path, input.member)
    try:
        decoder, line = codecs.getincrementaldecoder("utf-8")(), 1
        while data := source.read(BLOCK):
            # The error's place counts the bytes of a character the last
            # block cut, which the decoder still holds.
            pending = len(decoder.getstate()[0])
            try:
                decoder.decode(data)
            except UnicodeDecodeError as error:
                return line + data.count(b"\n", 0, max(error.start - pending, 0))
            line += data.count(b"\n")
    finally:
        source.close()
    return None


class Input:
    """An input file of one format: its column names (`names`), its rows as
    record batches (`batches`), how much of it is read (`done()` of
    `total`), and its end (`close`). `encoding` is the text's where the
    format lets it vary, `delimiter` the CSV's, and `empty_is_text` whether
    an empty text is a value of its own (the CSV reader reads an empty field
    as missing already)."""

    format: str
    encoding: str | None = None
    delimiter = ","
    empty_is_text = True

    def __init__(self, source: Source):
        self.source, self.path = source, source.path
        self.compression, self.member = source.compression, source.member

    def missing(self, wanted):
        """The wanted columns the file lacks."""
        return [c for c in wanted if c not in self.names]

    def done(self) -> int:
        return self.source.tell()

    def close(self):
        self.source.close()


class CsvInput(Input):
    format = "csv"
    empty_is_text = False

    def __init__(self, source: Source, delimiter: str, encoding: str, header: bool, block: int):
        super().__init__(source)
        self.delimiter, self.encoding, self._header = delimiter, encoding, header
        self.total = pathlib.Path(source.path).stat().st_size
        if b"\0" in source.head.split(b"\n", 1)[0]:
            raise InputError(f"{source.path}: NUL bytes in its first line: not a text file (a UTF-16 one? save it "
                             "as UTF-8)")
        source.reach_line_end(LONGEST_HEADER)
        line = source.head.split(b"\n", 1)[0]
        if len(line) >= LONGEST_HEADER:
            raise InputError(f"{source.path}: its first line is longer than {LONGEST_HEADER >> 20} MiB: no header "
                             "of a CSV file")
        # pyarrow's reader finds the header within its first block.
        self.block = max(block, 1 << (2 * len(line)).bit_length())
        text = _without_bom(source.head.decode(encoding, errors="replace"))
        csv.field_size_limit(max(self.block, len(text)))
        first = next(csv.reader(io.StringIO(text), delimiter=delimiter), None)
        if not first:
            raise InputError(f"{source.path}: empty file, no header")
        # Without a header, named by position from 1, as cut numbers fields.
        self.names = first if header else [str(i + 1) for i in range(len(first))]

    def batches(self, columns: list[str] | None, text_columns: list[str]):
        quotes = _QuoteCount(self.source)
        reader = pa_csv.open_csv(
            quotes,
            read_options=pa_csv.ReadOptions(block_size=self.block, encoding=self.encoding,
                                            column_names=None if self._header else self.names),
            # A quoted field may hold a line break (an address, a note):
            # pyarrow asks to be told, at no cost measured here. In a file of
            # one column an empty line is a row whose field is empty.
            parse_options=pa_csv.ParseOptions(delimiter=self.delimiter, newlines_in_values=True,
                                              ignore_empty_lines=len(self.names) != 1),
            convert_options=pa_csv.ConvertOptions(
                column_types={name: pa.string() for name in self.names}, include_columns=columns,
                strings_can_be_null=True, null_values=[""]))
        try:
            yield from reader
        finally:
            quotes.abandon()
            reader.close()
        # An odd count may also be a quote inside an unquoted field, which
        # is text: the strict reading tells which.
        if quotes.count % 2 and (where := bad_record(self, self.encoding)):
            raise InputError(f"{self.path}: malformed CSV at {where}")


class JsonLinesInput(Input):
    """Its records' lines too, with `keep_records`: records(count), the
    next count records as raw lines, in step with the batches."""

    format = "jsonl"

    def __init__(self, source: Source, block: int, keep_records: bool):
        super().__init__(source)
        self._block, self.total = block, pathlib.Path(source.path).stat().st_size
        self._lines = _Lines(source, keep_records)
        # Lines end at "\n" alone: a string may hold U+2028 and its like.
        line = next((l for l in source.text.split("\n") if l.strip()), "")
        try:
            record = json.loads(line)
        except json.JSONDecodeError as error:
            raise InputError(f"{source.path}: line 1 is not JSON: {error}") from None
        except RecursionError:
            raise InputError(f"{source.path}: line 1 is nested too deep to read") from None
        if not isinstance(record, dict):
            raise InputError(f"{source.path}: line 1 is not a JSON object")
        self.names = list(record)

    def records(self, count: int) -> list[bytes]:
        return self._lines.take(count)

    def batches(self, columns: list[str] | None, text_columns: list[str]):
        """The identifier fields alone, as text: the other fields' types are
        no concern of the check, and pyarrow's reader would refuse a field
        whose type changes (null for a block, text after). An identifier
        field of another type is an input error with its row, from 1 over
        the whole file."""
        import pyarrow.json as pa_json
        schema = pa.schema([(name, pa.string()) for name in text_columns])
        rows, reader = 0, None
        try:
            # The reader reads its first block as it opens.
            reader = pa_json.open_json(self._lines, read_options=pa_json.ReadOptions(block_size=self._block),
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
            self._lines.abandon()
            if reader is not None:
                reader.close()


class ParquetInput(Input):
    """Its progress in rows, of the file's."""

    format = "parquet"

    def __init__(self, source: Source):
        super().__init__(source)
        # Imported where a file needs it: each is a part of the start-up.
        import pyarrow.parquet as pq
        self._parquet = pq.ParquetFile(source.file)
        self.names = self._parquet.schema_arrow.names
        self.total = self._parquet.metadata.num_rows
        self._read = 0

    def batches(self, columns: list[str] | None, text_columns: list[str]):
        for batch in self._parquet.iter_batches(batch_size=1 << 16, columns=columns):
            self._read += batch.num_rows
            yield batch

    def done(self) -> int:
        return self._read


FORMATS = {"csv": "csv", "tsv": "csv", "parquet": "parquet", "jsonl": "jsonl"}


def open_input(path: pathlib.Path, delimiter: str | None, given: str | None, member: str | None,
               encoding: str | None, header: bool, block: int, keep_records: bool) -> Input:
    """The input as its format's type: the format `given` (--format), else
    from the file's name, else from its first bytes; the compression from
    its first bytes, else its name. A zip archive is read as the one file it
    holds (or `member`), by that file's name and bytes."""
    source = Source(path, member)
    try:
        return _typed(source, delimiter, given, encoding, header, block, keep_records)
    except BaseException:
        source.close()
        raise


def _typed(source, delimiter, given, encoding, header, block, keep_records) -> Input:
    path, name = source.path, source.name
    if source.magic == "parquet" or given == "parquet":
        if source.magic != "parquet":
            raise InputError(f"{path}: not a Parquet file (no PAR1 at its start)")
        found = ParquetInput(source)
    else:
        named = FORMATS[given] if given is not None else name.format
        if named is None and name.suffix and name.suffix not in COMPRESSIONS and not _looks_like_text(source.head):
            raise InputError(f"{path}: unsupported format ({name.suffix}): give a CSV, Parquet or JSON lines file, "
                             "or --format")
        if named == "parquet":
            raise InputError(f"{path}: not a Parquet file (no PAR1 at its start)")
        if named is None:
            named = "jsonl" if source.text.lstrip().startswith("{") else "csv"
        if named == "jsonl":
            found = JsonLinesInput(source, block, keep_records)
        else:
            tab = given == "tsv" or (given is None and name.tsv)
            chosen = delimiter or ("\t" if given == "tsv" else _sniff_delimiter(source.text[:1 << 16], tab))
            return CsvInput(source, chosen, encoding or detect_encoding(source.head), header, block)
    if not header:
        raise InputError(f"{path}: --no-header is for CSV files, and this is {found.format}")
    return found
