"""The rows with an invalid identifier, with their row number, written to a
file that appears only once it is whole."""

import base64
import gzip
import json
import os
import pathlib

import pyarrow as pa
import pyarrow.csv as pa_csv
import pyarrow.parquet as pq

from dakvolm_check.formats import COMPRESSIONS, SUFFIXES, InputError, Layout

ROW = "row"


def json_value(value):
    """What JSON has no type for, as text: dates and times in ISO 8601,
    decimals as written, bytes in base64."""
    if isinstance(value, (bytes, bytearray)):
        return base64.b64encode(value).decode("ascii")
    if hasattr(value, "isoformat"):
        return value.isoformat()
    return str(value)


def row_column_for(names):
    """The added column's name: "row", or the first of "row_1", "row_2", ...
    that the input does not hold already."""
    taken = set(names)
    name, n = ROW, 0
    while name in taken:
        n += 1
        name = f"{ROW}_{n}"
    return name


class InvalidRows:
    """Writes batches of invalid rows to `path` in the format its name says
    (CSV, Parquet or JSON lines, optionally .gz or .zst), else the input's.
    The rows go to a hidden file beside it, renamed to `path` by `finish`;
    `discard` (on any failure, Ctrl-C included) removes it."""

    def __init__(self, path: pathlib.Path, source: Layout, names: list[str]):
        suffixes = [s.lower() for s in path.suffixes]
        self.compression = COMPRESSIONS.get(suffixes[-1]) if suffixes else None
        inner = suffixes[-2] if self.compression and len(suffixes) > 1 else (suffixes[-1] if suffixes else "")
        self.format = SUFFIXES.get(inner, source.format)
        self.delimiter = "\t" if inner == ".tsv" else (source.delimiter if source.format == "csv" else ",")
        self.path = path
        self.row = row_column_for(names)
        self.partial = path.with_name(f".{path.name}.{os.getpid()}.partial")
        self.rows = 0
        self._sink = self._writer = self._gzip = self._file = None

    def write(self, batch: pa.RecordBatch, first_row: int, invalid: pa.Array):
        """The rows of `batch` where `invalid`, numbered from `first_row`."""
        numbers = pa.array(range(first_row, first_row + batch.num_rows), pa.int64())
        rows = pa.RecordBatch.from_arrays([numbers, *batch.columns], [self.row, *batch.schema.names]).filter(invalid)
        if rows.num_rows == 0 and self._writer is not None:
            return
        if self._writer is None:
            self._open(rows.schema)
        self.rows += rows.num_rows
        if self.format == "jsonl":
            for record in rows.to_pylist():
                self._sink.write((json.dumps(record, ensure_ascii=False, default=json_value) + "\n").encode())
        else:
            self._writer.write_batch(rows)

    def _open(self, schema):
        # Named by the file asked for, never by the hidden one it is written as.
        # The file made here first, so that a failure has the system's own
        # reason (pyarrow's names the hidden file instead).
        try:
            open(self.partial, "wb").close()
            self._open_partial(schema)
        except OSError as error:
            reason = error.strerror or "the file system refused it"
            raise InputError(f"{self.path}: cannot be written: {reason}") from None

    def _open_partial(self, schema):
        if self.format == "parquet":
            self._writer = pq.ParquetWriter(str(self.partial), schema, compression=self.compression or "snappy")
            return
        if self.compression == "gzip":
            # At level 1: pyarrow's own stream takes zlib's default, several
            # times slower than the check itself on a large file, for a few
            # per cent of size.
            self._file = open(self.partial, "wb")
            self._gzip = gzip.GzipFile(fileobj=self._file, mode="wb", compresslevel=1)
            self._sink = pa.PythonFile(self._gzip, mode="w")
        else:
            raw = pa.OSFile(str(self.partial), "wb")
            self._sink = pa.CompressedOutputStream(raw, self.compression) if self.compression else raw
        if self.format == "csv":
            self._writer = pa_csv.CSVWriter(self._sink, schema,
                                            write_options=pa_csv.WriteOptions(delimiter=self.delimiter))
        else:
            self._writer = self._sink

    def finish(self, names: list[str]):
        """Puts the file in place; a file without a batch gets its header alone."""
        if self._writer is None:
            self._open(pa.schema([(self.row, pa.int64())] + [(name, pa.string()) for name in names]))
        self._close()
        os.replace(self.partial, self.path)

    def discard(self):
        try:
            self._close()
        finally:
            # A partial file that could not be made (its name too long, say)
            # is not there to remove, and the error that stopped it is the one.
            try:
                self.partial.unlink(missing_ok=True)
            except OSError:
                pass

    def _close(self):
        if self._writer is not None and self._writer is not self._sink:
            self._writer.close()
        if self._sink is not None and not self._sink.closed:
            self._sink.close()
        for opened in (self._gzip, self._file):
            if opened is not None and not opened.closed:
                opened.close()
