"""The table of formats: each one row, its reader and its writer of invalid
rows, from which --format's choices, the suffixes that name a format and
the magic numbers that show one come. A new format is its two classes and
its row."""

import pathlib
from dataclasses import dataclass

from dakvolm_check.inputs import CsvInput, Input, JsonLinesInput, ParquetInput, Reading
from dakvolm_check.invalid_rows import CsvRows, InvalidRows, JsonLinesRows, ParquetRows
from dakvolm_check.source import COMPRESSIONS, InputError, Source, compression_of, looks_like_text


@dataclass(frozen=True)
class Format:
    """A format: the name --format takes, its name in messages, the suffixes
    that name a file of it, its reader and writer, the magic number its
    files start with where it has one (its reader then reads the file
    itself, never a stream of it), and the delimiter it fixes (TSV)."""
    name: str
    title: str
    suffixes: tuple[str, ...]
    reader: type[Input]
    writer: type[InvalidRows]
    magic: bytes | None = None
    delimiter: str | None = None


FORMATS = {row.name: row for row in (
    Format("csv", "CSV", (".csv", ".txt"), CsvInput, CsvRows),
    Format("tsv", "TSV", (".tsv",), CsvInput, CsvRows, delimiter="\t"),
    Format("parquet", "Parquet", (".parquet", ".pq"), ParquetInput, ParquetRows, magic=b"PAR1"),
    Format("jsonl", "JSON lines", (".jsonl", ".ndjson"), JsonLinesInput, JsonLinesRows),
)}
SUFFIXES = {suffix: row for row in FORMATS.values() for suffix in row.suffixes}
# The formats whose files their own reader reads, by their magic number.
WHOLE = {row.magic: row.name for row in FORMATS.values() if row.magic is not None}
TITLES = list(dict.fromkeys(row.title for row in FORMATS.values()))
LISTED = f"{', '.join(TITLES[:-1])} or {TITLES[-1]}"


@dataclass(frozen=True)
class Name:
    """What a file's name says: its format's row (None where its suffix
    names none), its compression, and the suffix the format is read from."""
    format: Format | None
    compression: str | None
    suffix: str


def name_of(path: pathlib.PurePath) -> Name:
    suffixes = [s.lower() for s in path.suffixes]
    compression = compression_of(path)
    inner = suffixes[-2] if compression and len(suffixes) > 1 else (suffixes[-1] if suffixes else "")
    return Name(SUFFIXES.get(inner), compression, inner)


def open_input(path: pathlib.Path, given: str | None, member: str | None, reading: Reading) -> Input:
    """The input as its format's reader: the format `given` (--format), else
    from the file's name, else from its first bytes; the compression from
    its first bytes, else its name. A zip archive is read as the one file it
    holds (or `member`), by that file's name and bytes."""
    source = Source(path, member, WHOLE)
    try:
        row = format_of(source, given)
        if not reading.header and not row.reader.headerless:
            raise InputError(f"{path}: --no-header is for CSV files, and this is {row.reader.format}")
        return row.reader.opened(source, reading, row.delimiter if given is not None else None,
                                 row.delimiter is not None)
    except BaseException:
        source.close()
        raise


def format_of(source: Source, given: str | None) -> Format:
    path, name = source.path, name_of(source.named)
    # A magic number is what the file is, whatever its name or --format say.
    if source.magic in FORMATS:
        return FORMATS[source.magic]
    row = FORMATS[given] if given is not None else name.format
    if row is None and name.suffix and name.suffix not in COMPRESSIONS and not looks_like_text(source.head):
        raise InputError(f"{path}: unsupported format ({name.suffix}): give a {LISTED} file, or --format")
    if row is not None and row.magic is not None:
        raise InputError(f"{path}: not a {row.title} file (no {row.magic.decode()} at its start)")
    if row is None:
        row = FORMATS["jsonl" if source.text.lstrip().startswith("{") else "csv"]
    return row


def open_output(path: pathlib.Path, source: Input, checked: list[str], excel: bool,
                form: str | None = None) -> InvalidRows:
    """The writer of the invalid rows to `path`, or with `form` of every row
    cleaned, in the format its name says (CSV, Parquet or JSON lines,
    optionally .gz or .zst), else the input's."""
    name = name_of(path)
    row = name.format or FORMATS[source.format]
    if excel and row.writer is not CsvRows:
        raise InputError(f"{path}: --excel writes CSV: name the output .csv")
    delimiter = ";" if excel else row.delimiter or source.delimiter
    return row.writer(path, source, checked, name.compression, delimiter, excel, form)
