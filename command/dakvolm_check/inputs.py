"""Each input format's rows as a stream of Arrow record batches, every
column read as text: one type per format over the opened file (its column
names, its batches, its end), pyarrow's streaming readers a batch at a time."""

import codecs
import csv
import io
import json
import pathlib
import re
from dataclasses import dataclass

import numpy as np
import pyarrow as pa
import pyarrow.csv as pa_csv

from dakvolm_check.source import BOM, InputError, Source, without_bom, detect_encoding

# Blocks of pyarrow's own default size: its readers read ahead a block for
# each of its threads, so that larger blocks cost memory in proportion to the
# processor's threads, and more of it on a larger file, for no gain in speed.
BLOCK = 1 << 20
# A CSV header is read whole up to this size (a million columns).
LONGEST_HEADER = 64 << 20


@dataclass(frozen=True)
class Reading:
    """How the command asks an input to be read: a CSV's delimiter and
    encoding where given, whether it has a header, the block (the longest
    field), and whether a JSON lines file keeps its records' lines."""
    delimiter: str | None
    encoding: str | None
    header: bool
    block: int
    keep_records: bool


def _sniff_delimiter(text: str, tab_named: bool) -> str:
    """`;` or tab where the header holds it and no other candidate; else `,`.
    What is quoted is text, whatever it holds (`"RUA A, 10"`)."""
    header = re.sub(r'"[^"]*"', "", text.split("\n", 1)[0])
    present = [d for d in (",", ";", "\t", "|") if d in header]
    if tab_named and "\t" in present:
        return "\t"
    return present[0] if len(present) == 1 else ","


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
    # Whether the file may come without a header (its columns then named by
    # position); the unit its progress counts; whether its records are
    # handed out whole beside the batches (records(count)).
    headerless = False
    unit = "B"
    whole_records = False

    def __init__(self, source: Source):
        self.source, self.path = source, source.path
        self.compression, self.member = source.compression, source.member

    @classmethod
    def opened(cls, source: Source, reading: Reading, delimiter: str | None, tab_named: bool) -> "Input":
        """The input of this format over `source`; `delimiter` is one the
        format fixes, `tab_named` whether the file's name says TSV."""
        return cls(source)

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
    headerless = True

    @classmethod
    def opened(cls, source: Source, reading: Reading, delimiter: str | None, tab_named: bool) -> "CsvInput":
        chosen = reading.delimiter or delimiter or _sniff_delimiter(source.text[:1 << 16], tab_named)
        return cls(source, chosen, reading.encoding or detect_encoding(source.head), reading.header, reading.block)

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
        text = without_bom(source.head.decode(encoding, errors="replace"))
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
    whole_records = True

    @classmethod
    def opened(cls, source: Source, reading: Reading, delimiter: str | None, tab_named: bool) -> "JsonLinesInput":
        return cls(source, reading.block, reading.keep_records)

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
    unit = "row"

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
