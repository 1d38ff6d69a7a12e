"""dakvolm-check FILE... --cpf COLUMN --cnpj COLUMN: how many identifiers of each
column are valid, invalid (and why), masked or missing, which rows hold an
invalid one, and each row cleaned.

Exit status: 0 when every present identifier is valid (or masked), 1 when any is not,
2 for a usage or input error; when a signal stops it, 128 and the signal's
number, its output removed: 129 (SIGHUP), 130 (Ctrl-C), 131 (SIGQUIT), 138
(SIGUSR1), 140 (SIGUSR2), 142 (SIGALRM), 143 (SIGTERM); 141 when standard
output's reader goes away (| head)."""

import argparse
import codecs
import os
import pathlib
import shutil
import signal
import stat
import sys
import tempfile
import time
import zipfile

import pyarrow as pa
import pyarrow.compute as pc

import dakvolm_columns
from dakvolm_check.counting import BUCKETS, CLEAN, FINDINGS, TITLES, Tally, percentages
from dakvolm_check.formats import FORMATS, name_of, open_input, open_output
from dakvolm_check.inputs import Input, Reading, bad_record, bad_utf8
from dakvolm_check.source import InputError, listed
from dakvolm_check.summary import RENDERERS

# pyarrow's readers take blocks of a signed 32-bit size: a field of up to
# 1 GiB fits in the block twice its size that the CSV reader may need.
FIELD_LIMIT = 1024


class IdentifierColumn(argparse.Action):
    """--cpf, --cnpj and each identifier's own, kept as (column, kind) in the
    order given."""

    def __call__(self, parser, namespace, value, option_string=None):
        getattr(namespace, self.dest).append((value, self.const))


def joined(items, conjunction):
    """"a, b and c"."""
    return ", ".join(items[:-1]) + f" {conjunction} " + items[-1] if len(items) > 1 else "".join(items)


def arguments(argv):
    parser = argparse.ArgumentParser(
        prog="dakvolm-check", description=f"Check the {joined(list(TITLES.values()), 'and')} columns of a CSV "
        "(optionally gzip- or zstd-compressed), Parquet or JSON lines file.", epilog=__doc__.split("\n\n", 1)[1])
    parser.add_argument("files", type=pathlib.Path, nargs="+", metavar="FILE",
                        help="the files to check: files, folders (each file in them) or zip archives (each file "
                        "in them of a format it reads); - reads standard input (saved to a temporary file first)")
    for kind, title in TITLES.items():
        # A kind of several identifiers has no findings of its own.
        several = FINDINGS[kind] is None
        parser.add_argument(f"--{kind.replace('_', '-')}", action=IdentifierColumn, dest="columns", const=kind,
                            default=[], metavar="COLUMN",
                            help=(f"a column of {title} numbers" if not several else "a column that holds a CPF or a CNPJ "
                                  "in each row, each read by its shape (14 digits and letters: a CNPJ; else 11 "
                                  "digits: a CPF)") + " (repeatable); A+B+C checks each row's columns A, B and C "
                            "joined")
    parser.add_argument("--delimiter", help="the CSV delimiter (default: ';' or tab where the header shows it, "
                        "else ',')")
    parser.add_argument("--field-limit", type=int, default=1, metavar="MIB",
                        help=f"the longest field (or JSON line) read, in MiB, up to {FIELD_LIMIT} (default: 1)")
    parser.add_argument("--member", metavar="NAME", help="the file to read in a zip archive that holds several")
    parser.add_argument("--format", choices=list(FORMATS),
                        help="the file's format, where its name does not say it (…ESTABELE)")
    parser.add_argument("--encoding", help="the text encoding of a CSV file (default: UTF-8 where the file is, "
                        "else Windows-1252)")
    parser.add_argument("--no-header", action="store_true", help="the CSV file has no header row: name its "
                        "columns by position, from 1 (--cnpj 2)")
    parser.add_argument("--missing", metavar="TEXTS", help="identifier texts that mean a missing value, "
                        "comma-separated (--missing '#NULO#,-1,-4')")
    parser.add_argument("--pad-zeros", action="store_true", help="count as valid an identifier of digits alone "
                        "that is valid once padded with zeros on the left (a spreadsheet dropped them)")
    parser.add_argument("--masked", choices=["apart", "invalid"], default="apart",
                        help="a masked identifier (holding * where characters would be, as transparency portals "
                        "publish them) cannot be checked: counted apart, neither valid nor invalid and without "
                        "exit status 1 (the default), or as invalid")
    parser.add_argument("--top", type=int, default=5, metavar="N",
                        help="show each column's N most frequent invalid texts (default: 5; 0 shows none)")
    parser.add_argument("--excel", action="store_true", help="write --invalid-rows and --clean as Excel in "
                        "Portuguese opens CSV: UTF-8 with a byte-order mark, ';' and CRLF, the reasons in "
                        "Portuguese, and a text that starts with = + - @, a tab or a carriage return (a formula "
                        "to a spreadsheet) with a ' before it")
    parser.add_argument("--json", action="store_true", help="print the summary as JSON")
    parser.add_argument("--debug", action="store_true", help="show the traceback of an error nobody foresaw")
    # Text, not a path: a trailing slash (a folder's name) must stay.
    parser.add_argument("--invalid-rows", metavar="OUT",
                        help="write the rows with an invalid identifier, with their row number, to OUT (its "
                        "suffix chooses CSV, Parquet or JSON lines, else the input's format); - writes them to "
                        "standard output, and the summary to standard error")
    parser.add_argument("--clean", metavar="OUT",
                        help="write every row to OUT (its suffix chooses the format, as for --invalid-rows) with, "
                        "after its own fields, each checked column's clean form (missing where it is not valid) "
                        "and its reason")
    parser.add_argument("--clean-as", choices=["normalized", "formatted", "masked"], default="normalized",
                        help="the clean form: the identifier's characters alone, the key to join on (the "
                        "default); as it is usually written; or masked for publication (CPF columns)")
    parser.add_argument("--version", action="version", version=f"dakvolm-check {dakvolm_columns.__version__}")
    options = parser.parse_args(argv)
    if not options.columns:
        parser.error(f"give at least one column: {joined([f'--{kind} COLUMN' for kind in TITLES], 'or')}")
    kinds = {}
    for column, kind in options.columns:
        if (first := kinds.setdefault(column, kind)) != kind:
            parser.error(f"{column} is given as both --{first} and --{kind}: a column holds one kind of identifier")
    if not 1 <= options.field_limit <= FIELD_LIMIT:
        parser.error(f"--field-limit is a size in MiB, from 1 to {FIELD_LIMIT}")
    if options.delimiter is not None and len(options.delimiter.encode()) != 1:
        parser.error("--delimiter must be one character (for a tab: --delimiter $'\\t')")
    if options.excel and options.invalid_rows is None and options.clean is None:
        parser.error("--excel is how --invalid-rows and --clean are written: give one of them too")
    if options.top < 0:
        parser.error("--top is a number of texts, 0 or more")
    if options.clean_as == "masked":
        unmasked = sorted({kind for _, kind in options.columns if CLEAN[(kind, "masked")] is None})
        if unmasked:
            parser.error(f"--clean-as masked: {joined([TITLES[k] for k in unmasked], 'and')} columns have no mask")
    if str(options.invalid_rows) == "-" and str(options.clean) == "-":
        parser.error("--invalid-rows - and --clean - would both write to standard output: name a file for one")
    if len(options.files) > 1 and pathlib.Path("-") in options.files:
        parser.error("- (standard input) is read alone: give no other file with it")
    for given in ("invalid_rows", "clean"):
        value = getattr(options, given)
        setattr(options, f"{given}_folder_named", value is not None and value.endswith("/"))
        if value is not None:
            setattr(options, given, pathlib.Path(value))
    return options


def parts_of(given, names):
    """The columns an identifier column is made of: the column named `given`,
    else those its '+' joins (base+branch+dv)."""
    if given in names or "+" not in given:
        return [given]
    return given.split("+")


def progress(source: Input):
    """A bar on standard error when it is a terminal; nothing otherwise."""
    if not sys.stderr.isatty():
        return None
    from tqdm import tqdm
    return tqdm(total=source.total, unit=source.unit, unit_scale=True, unit_divisor=1024 if source.unit == "B"
                else 1000, file=sys.stderr, desc=source.path.name, leave=False)


# The fatal signals Python can catch, besides Ctrl-C's.
STOPS = (signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT, signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM)


class Terminated(BaseException):
    """One of STOPS, raised where the command is, as Ctrl-C is, so that
    what it was writing is removed on the way out."""

    def __init__(self, signum):
        super().__init__(signum)
        self.signum = signum


# The stops received. pyarrow runs a signal's handler itself while it waits
# for its reader, and may take the exception it raises for a cancelled
# read, which ends the stream early and quietly: the scan asks here too.
RECEIVED: list[int] = []


def raise_terminated(signum, frame):
    RECEIVED.append(signum)
    raise Terminated(signum)


def raise_interrupted(signum, frame):
    RECEIVED.append(signum)
    raise KeyboardInterrupt


def refuse_a_stop_taken():
    if RECEIVED:
        raise KeyboardInterrupt if RECEIVED[0] == signal.SIGINT else Terminated(RECEIVED[0])


def outputs(options):
    """The files the rows are written to: (option, path, named as a folder)."""
    return [(f"--{given.replace('_', '-')}", getattr(options, given), getattr(options, f"{given}_folder_named"),
             rows) for given, rows in (("invalid_rows", "invalid rows"), ("clean", "rows cleaned"))
            if getattr(options, given) is not None]


def refuse_the_input_as_output(found: os.stat_result, options):
    """The rows written would replace the file they come from (the same
    file, also through a link, or the file standard input is)."""
    for option, out, _, rows in outputs(options):
        if str(out) == "-" or not out.exists():
            continue
        written = out.stat()
        if (written.st_dev, written.st_ino) == (found.st_dev, found.st_ino) and stat.S_ISREG(found.st_mode):
            raise InputError(f"{out} is the input file: the {rows} would replace it, so give {option} "
                             "another name")


EXCEL = (".xlsx", ".xls", ".xlsm")


def refuse_unwritable_output(option, out, folder_named: bool):
    """Before the scan, not after it: an output that cannot be written."""
    if str(out) == "-":
        return
    if out.suffix.lower() in EXCEL:
        raise InputError(f"{out}: dakvolm-check writes CSV, Parquet or JSON lines, not an Excel workbook: name it "
                         ".csv and give --excel, which writes the CSV that Excel opens")
    if out.is_dir():
        raise InputError(f"{out} is a folder: give {option} a file name")
    if folder_named:
        raise InputError(f"{out}/: there is no folder {out}")
    folder = out.parent
    if not folder.is_dir():
        raise InputError(f"{out}: there is no folder {folder}")
    if not os.access(folder, os.W_OK | os.X_OK) or (out.exists() and not os.access(out, os.W_OK)):
        raise InputError(f"{out}: cannot be written here (permission denied)")


def shown_names(names):
    """The file's columns for a message; a first line that is no header of
    text (a binary file's) is not printed."""
    if any(not name.isprintable() or "\ufffd" in name for name in names):
        return "its first line is no header of text (is it a CSV file?)"
    return f"its columns are: {listed([name[:80] for name in names])}"


def refuse_repeated_columns(path, names, wanted):
    for column in wanted:
        places = [str(i + 1) for i, name in enumerate(names) if name == column]
        if len(places) > 1:
            raise InputError(f"{path} has {len(places)} columns named {column!r} (columns {', '.join(places)}): "
                             "which one to check is not clear; rename one")


def check(options, opened):
    """The summary of the file's check; `opened` is told the input once it is
    open, for the messages of a failure."""
    started = time.monotonic()
    path = options.file
    if not path.is_file():
        raise InputError(f"{path}: no such file" if not path.exists() else f"{path}: not a file")
    refuse_the_input_as_output(path.stat(), options)
    for option, out, folder_named, _ in outputs(options):
        refuse_unwritable_output(option, out, folder_named)
    if options.encoding is not None:
        try:
            codecs.lookup(options.encoding)
        except LookupError:
            raise InputError(f"--encoding {options.encoding}: no such encoding (latin-1, cp1252 and utf-8 are "
                             "common)") from None
    encoding = options.encoding
    while True:
        reading = Reading(options.delimiter, encoding, not options.no_header, options.field_limit << 20,
                          bool(outputs(options)))
        source = open_input(path, options.format, options.member, reading)
        opened(source)
        try:
            return summary_of(options, source, started)
        except (pa.ArrowInvalid, UnicodeDecodeError) as error:
            # The encoding was told from the file's start; a byte later on
            # says it is not that one: the whole file read again as the next.
            told = options.encoding is None and source.encoding in FALLBACK
            if not told or not (isinstance(error, UnicodeDecodeError) or invalid_utf8(error)):
                raise
            encoding = FALLBACK[source.encoding]
        finally:
            source.close()


# What a CSV file told to be UTF-8 is read as when a byte says it is not:
# Windows-1252 (Brazil's exports), else Latin-1, which takes every byte.
FALLBACK = {"utf-8": "cp1252", "cp1252": "latin-1"}


def invalid_utf8(error):
    return any(words in str(error) for words in ("invalid UTF8", "invalid UTF-8", "UTF8_ERROR"))


def summary_of(options, source: Input, started: float):
    path = source.path
    wanted = [(given, parts_of(given, source.names), kind) for given, kind in options.columns]
    id_columns = list(dict.fromkeys(part for _, parts, _ in wanted for part in parts))
    if lacking := source.missing(id_columns):
        raise InputError(f"{path} has no column {listed([repr(name) for name in lacking])}; "
                         f"{shown_names(source.names)}")
    refuse_repeated_columns(path, source.names, id_columns)
    markers = [] if options.missing is None else options.missing.split(",")
    tallies = [Tally(given, parts, kind, source.empty_is_text, markers, options.pad_zeros,
                     options.masked == "invalid", options.top)
               for given, parts, kind in wanted]
    checked = [t.column for t in tallies]
    out = cleaned = None
    writers = []
    try:
        if options.invalid_rows:
            out = open_output(options.invalid_rows, source, checked, options.excel)
            writers.append(out)
        if options.clean:
            cleaned = open_output(options.clean, source, checked, options.excel, options.clean_as)
            writers.append(cleaned)
        form = options.clean_as if cleaned is not None else None
        # A JSON lines file's batches hold the identifier fields alone: the
        # records written are taken whole from its lines.
        whole_records = bool(writers) and source.whole_records
        bar = progress(source)
        rows = 0
        try:
            for batch in source.batches(None if writers and not whole_records else id_columns, id_columns):
                answered = [tally.add(batch, bool(writers), form) for tally in tallies]
                # A row missing in one column and valid in the others is
                # null here, which the writer's filter drops.
                invalid = answered[0][0]
                for more, _, _ in answered[1:]:
                    invalid = pc.or_kleene(invalid, more)
                reasons = [reasons for _, reasons, _ in answered]
                forms = [form for _, _, form in answered]
                lines = source.records(batch.num_rows) if whole_records else None
                for writer in writers:
                    if whole_records:
                        writer.write_records(lines, rows + 1, invalid, reasons, forms)
                    else:
                        writer.write(batch, rows + 1, invalid, reasons, forms)
                rows += batch.num_rows
                if bar is not None:
                    bar.update(source.done() - bar.n)
                    bar.set_postfix_str(f"{rows / max(time.monotonic() - started, 1e-9):,.0f} rows/s",
                                        refresh=False)
            refuse_a_stop_taken()
            for writer in writers:
                writer.finish(source.names)
        finally:
            if bar is not None:
                bar.close()
    except BaseException:
        for writer in writers:
            writer.discard()
        raise
    seconds = time.monotonic() - started
    return {"file": str(path), "member": source.member, "format": source.format, "compression": source.compression,
            "encoding": source.encoding, "rows": rows,
            "seconds": round(seconds, 3), "rows_per_second": round(rows / max(seconds, 1e-9)),
            "columns": [t.as_dict() for t in tallies],
            "invalid_rows": None if out is None else {"file": str(out.path), "rows": out.rows},
            "clean": None if cleaned is None else {"file": str(cleaned.path), "rows": cleaned.rows,
                                                   "as": options.clean_as}}


STDIN = pathlib.Path("-")


def readable_name(name: str, given_format: str | None) -> bool:
    """Whether a file found in a folder or a zip archive is one to read: of a
    format its name says, compressed, or a zip archive (with --format, any)."""
    found = name_of(pathlib.PurePath(name))
    return given_format is not None or found.format is not None or found.compression is not None or \
        name.lower().endswith(".zip")


def inputs_of(given: list[pathlib.Path], member: str | None, given_format: str | None):
    """Each input to read, (path, zip member or None), and the files passed
    over, of no format read: a folder as the files in it (and in its
    folders, but hidden ones), in the order of their names; a zip archive of
    several files as each of them (the PDF beside an electoral court's CSVs
    is passed over)."""
    found, skipped = [], []
    for path in given:
        # Every input is there before any is read.
        if not path.exists():
            raise InputError(f"{path}: no such file")
        files = [path]
        if path.is_dir():
            files = sorted(p for p in path.rglob("*") if p.is_file() and
                           not any(part.startswith(".") for part in p.relative_to(path).parts))
            skipped += [str(p) for p in files if not readable_name(p.name, given_format)]
            files = [p for p in files if readable_name(p.name, given_format)]
            if not files:
                raise InputError(f"{path}: a folder with no file to read in it")
        for file in files:
            if member is not None or not file.is_file() or not zipfile.is_zipfile(file):
                found.append((file, member))
                continue
            with zipfile.ZipFile(file) as archive:
                names = [info.filename for info in archive.infolist() if not info.is_dir()]
            # One file, or a workbook (which the reader refuses as what it is), is read as it is.
            if len(names) <= 1 or "[Content_Types].xml" in names:
                found.append((file, None))
                continue
            readable = [name for name in names if readable_name(name, given_format)]
            skipped += [f"{file}:{name}" for name in names if name not in readable]
            if not readable:
                raise InputError(f"{file} holds {len(names)} files ({listed(names, 8)}), none of a format read "
                                 "here: name one with --member, or give --format")
            found += [(file, name) for name in readable]
    return found, skipped


# The counts of a column that add up across files.
SUMMED = ("rows", "valid", "invalid", "masked", "missing", "lost_leading_zeros", "number_as_text")


def combined(results, skipped, top):
    """One summary of several files: each file's, and each column's counts
    added up over them (a column by its name and kind)."""
    columns = {}
    for result in results:
        for c in result["columns"]:
            into = columns.setdefault((c["column"], c["kind"]), {
                "column": c["column"], "kind": c["kind"], **dict.fromkeys(SUMMED, 0), "reasons": {},
                "pad_zeros": c["pad_zeros"], "texts": {}})
            for key in SUMMED:
                into[key] += c[key]
            for name in ("reasons", "valid_as"):
                for reason, n in c.get(name, {}).items():
                    into.setdefault(name, {})[reason] = into.get(name, {}).get(reason, 0) + n
            for entry in c["top_invalid"]:
                into["texts"][entry["text"]] = into["texts"].get(entry["text"], 0) + entry["rows"]
    merged = []
    for c in columns.values():
        texts = c.pop("texts")
        c["percent"] = percentages(c["rows"], *(c[bucket] for bucket in BUCKETS))
        c["top_invalid"] = [{"text": t, "rows": n} for t, n in
                            sorted(texts.items(), key=lambda item: (-item[1], item[0]))[:top]]
        merged.append(c)
    rows = sum(r["rows"] for r in results)
    seconds = sum(r["seconds"] for r in results)
    return {"files": results, "skipped": skipped, "rows": rows, "seconds": round(seconds, 3),
            "rows_per_second": round(rows / max(seconds, 1e-9)), "columns": merged,
            "invalid_rows": None, "clean": None}


def spooled_stdin(folder: pathlib.Path) -> pathlib.Path:
    """Standard input saved whole to a file in `folder`: the format, the
    encoding and the header are read from a file's start before its rows,
    and a malformed CSV's line is found by reading it again."""
    if sys.stdin is None:
        raise InputError("standard input is closed: pipe a file into it (unzip -p x.zip | dakvolm-check - ...)")
    if sys.stdin.isatty():
        raise InputError("standard input is a terminal: pipe a file into it (unzip -p x.zip | dakvolm-check - ...)")
    spool = folder / "stdin"
    with open(spool, "wb") as file:
        shutil.copyfileobj(sys.stdin.buffer, file, 1 << 20)
    return spool


def main(argv=None):
    options = arguments(argv)
    # As for Ctrl-C, a signal ignored by whoever started the command (nohup)
    # stays ignored.
    for signum in STOPS:
        if signal.getsignal(signum) == signal.SIG_DFL:
            signal.signal(signum, raise_terminated)
    if signal.getsignal(signal.SIGINT) is signal.default_int_handler:
        signal.signal(signal.SIGINT, raise_interrupted)
    folder = None
    opened = []
    options.file = options.files[0]

    def say(message):
        # Standard input is read from a file of ours, which no message names.
        if folder is not None:
            message = message.replace(str(options.file), "standard input")
        print(f"dakvolm-check: {message}", file=sys.stderr)

    try:
        if options.file == STDIN:
            if sys.stdin is not None:
                refuse_the_input_as_output(os.fstat(sys.stdin.fileno()), options)
            folder = pathlib.Path(tempfile.mkdtemp(prefix="dakvolm-check-"))
            options.file = spooled_stdin(folder)
            results = [check(options, opened.append)]
            results[0]["file"] = str(STDIN)
            skipped = []
        else:
            found, skipped = inputs_of(options.files, options.member, options.format)
            if len(found) > 1 and outputs(options):
                raise InputError(f"{len(found)} files to read: --invalid-rows and --clean write the rows of one "
                                 "input; give one file (or --member)")
            results = []
            for path, member in found:
                options.file, options.member = path, member
                results.append(check(options, opened.append))
        result = results[0] if len(results) == 1 and not skipped else combined(results, skipped, options.top)
    except KeyboardInterrupt:
        say("interrupted")
        return 128 + signal.SIGINT
    except Terminated as stop:
        say(f"terminated ({signal.Signals(stop.signum).name})")
        return 128 + stop.signum
    except InputError as error:
        say(str(error))
        return 2
    except (pa.ArrowInvalid, pa.ArrowTypeError, pa.ArrowNotImplementedError, OSError) as error:
        shown = options.file if options.member is None else f"{options.file}:{options.member}"
        say(f"{shown}: {explain(error, options, opened[-1] if opened else None)}")
        return 2
    except Exception as error:
        if options.debug:
            raise
        say(f"an error nobody foresaw, please report it: {type(error).__name__}: "
            f"{' '.join(str(error).split())} (--debug shows where)")
        return 2
    finally:
        if folder is not None:
            shutil.rmtree(folder, ignore_errors=True)
    # With the rows on standard output, the summary goes beside them.
    shown_on = sys.stderr if "-" in (str(options.invalid_rows), str(options.clean)) else sys.stdout
    try:
        print(RENDERERS["json" if options.json else "text"](result), file=shown_on, flush=True)
    except OSError as error:
        # Nothing more to write there, nor for the interpreter to flush at exit.
        os.dup2(os.open(os.devnull, os.O_WRONLY), shown_on.fileno())
        # The reader went away (| head, | true): end quietly, as a command
        # that SIGPIPE ends does. Anything else (a full disk, /dev/full)
        # lost the summary, which is a failure.
        if isinstance(error, BrokenPipeError):
            return 128 + signal.SIGPIPE
        say(f"the summary cannot be written: {error.strerror or error}")
        return 2
    return 1 if any(c["invalid"] for c in result["columns"]) else 0


def explain(error, options, source):
    """pyarrow's message, on one line, with where and what to do where we know it."""
    text = " ".join(str(error).split())
    if "straddles two block boundaries" in text:
        return (f"a field (or line) longer than {options.field_limit} MiB, the longest read: give --field-limit "
                f"with a larger size in MiB (--field-limit {options.field_limit * 16})")
    if invalid_utf8(error) and source is not None:
        line = bad_utf8(source)
        where = "" if line is None else f"line {line}: "
        # A format with no encoding of its own choosing is UTF-8 (JSON lines).
        if source.encoding is None:
            return f"{where}not UTF-8, which JSON lines are"
        return f"{where}not UTF-8, as --encoding says (is the file in another encoding? try --encoding latin-1)"
    if text.startswith("CSV parse error") and source is not None:
        where = bad_record(source, source.encoding or "latin-1")
        if where is not None:
            text = f"malformed CSV at {where}"
    return text


class WithoutPandas:
    """The command hands nothing to pandas, which pyarrow imports, where it
    is installed, the first time it converts a Python value (to ask whether
    the value is pandas'): half a second, as long as a million rows take.
    In the command's own process pandas is not there to find: a finder on
    sys.meta_path (importlib.abc itself would cost a tenth of the import)."""

    def find_spec(self, name, path, target=None):
        if name == "pandas" or name.startswith("pandas."):
            raise ModuleNotFoundError(f"No module named {name!r}", name=name)
        return None


def run(closed=()):
    """The installed command: main, then out without the interpreter's
    finalization, which ends the threads pyarrow reads on by unwinding them,
    and one may be waiting to read the file's stream (a Python object) when
    a fault stops the scan; that unwinding aborts the process. `closed`:
    the standard streams that were closed at the start (now /dev/null)."""
    if "pandas" not in sys.modules:
        sys.meta_path.insert(0, WithoutPandas())
    if 1 in closed:
        # The summary is the command's answer: nowhere to write it is a failure.
        print("dakvolm-check: standard output is closed: nowhere to write the summary", file=sys.stderr)
        status = 2
    else:
        status = main()
    for stream in (sys.stdout, sys.stderr):
        try:
            stream.flush()
        except (OSError, ValueError):
            pass
    os._exit(status)
