"""Measures dakvolm-check as a user runs it, a whole process a run: the check
of a CSV (also with --invalid-rows), a Parquet file and a registry export
(Latin-1, no header, the CNPJ in three columns) of 2 million rows against
pyarrow's streaming reader alone reading the same file (interleaved runs),
and the peak memory of the check on a 10-million-row CSV against a
1-million-row one. Writes bench/check.md. Asserts nothing.

Run through bench/run.sh, which sets up the environment this needs."""

import pathlib
import shutil
import subprocess
import sys

import pyarrow as pa
import pyarrow.csv as pa_csv
import pyarrow.parquet as pq

from bench import harness, people

HERE = harness.HERE

COMMAND = shutil.which("dakvolm-check", path=str(pathlib.Path(sys.executable).parent))
READ_ALONE = {
    "csv": "import sys, pyarrow.csv as c\n"
           "for b in c.open_csv(sys.argv[1], parse_options=c.ParseOptions(delimiter=';')): pass",
    "parquet": "import sys, pyarrow.parquet as q\nfor b in q.ParquetFile(sys.argv[1]).iter_batches(): pass",
    "registry": "import sys, pyarrow.csv as c\n"
                "for b in c.open_csv(sys.argv[1], read_options=c.ReadOptions(encoding='cp1252', "
                "autogenerate_column_names=True), parse_options=c.ParseOptions(delimiter=';')): pass",
}


def registry_file(folder, rows, distinct):
    path = folder / f"registry-{rows}.ESTABELE"
    if not path.exists():
        people.write_registry(path, rows, distinct)
    return path


def csv_file(folder, rows, distinct):
    path = folder / f"people-{rows}.csv"
    if not path.exists():
        people.write(path, rows, distinct)
    return path


def parquet_file(folder, csv_path):
    path = csv_path.with_suffix(".parquet")
    if not path.exists():
        table = pa_csv.read_csv(csv_path, parse_options=pa_csv.ParseOptions(delimiter=";"),
                                convert_options=pa_csv.ConvertOptions(column_types={"cpf": pa.string()}))
        pq.write_table(table, path)
    return path


def run(command):
    """A call that runs one whole process."""
    def call():
        status = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
        if status not in (0, 1):
            raise SystemExit(f"{command} failed: {status}")
    return call


# Linux hands a process the peak resident size of the one it was forked
# from: a child of this process, which holds the generated files' rows,
# would report this one's peak. A small interpreter forks the command
# instead, and tells its peak alone.
PEAK = ("import os, sys\npid = os.fork()\nif pid == 0:\n    os.execv(sys.argv[1], sys.argv[1:])\n"
        "_, status, usage = os.wait4(pid, 0)\nprint(usage.ru_maxrss)\n")


def peak_of(command):
    """Peak resident KiB of one whole process."""
    found = subprocess.run([sys.executable, "-S", "-c", PEAK, *command], capture_output=True, text=True)
    return int(found.stdout.split()[-1])


def side_by_side(path, kind, arguments, rounds):
    return harness.rounds({"check": run([COMMAND, str(path), *arguments]),
                           "alone": run([sys.executable, "-c", READ_ALONE[kind], str(path)])}, rounds)


def main():
    options = harness.arguments(__doc__, "smaller files, fewer rounds")
    folder = HERE.parent / "build" / "bench-files"
    folder.mkdir(parents=True, exist_ok=True)
    distinct = 100_000 if options.quick else 1_000_000
    scale = 10 if options.quick else 1
    speed_rows, small_rows, large_rows = 2_000_000 // scale, 1_000_000 // scale, 10_000_000 // scale
    rounds = 3 if options.quick else 9
    speed_csv = csv_file(folder, speed_rows, distinct)
    ids = ["--cpf", "cpf", "--cnpj", "cnpj"]
    registry = ["--format", "csv", "--no-header", "--cnpj", "1+2+3", "--cpf", "5", "--missing", "#NULO#"]
    files = {"CSV": (speed_csv, "csv", ids),
             "CSV, --invalid-rows to CSV": (speed_csv, "csv", [*ids, "--invalid-rows", str(folder / "invalid.csv")]),
             "Parquet": (parquet_file(folder, speed_csv), "parquet", ids),
             "registry export (Latin-1, no header, --cnpj 1+2+3)":
                 (registry_file(folder, speed_rows, distinct), "registry", registry)}
    lines = [f"Machine: {harness.machine()}", "",
             f"### The whole check against pyarrow's streaming reader alone, {speed_rows:,} rows, {rounds} rounds,"
             " interleaved", ""]
    measured = []
    for name, (path, kind, arguments) in files.items():
        times = side_by_side(path, kind, arguments, rounds)
        check, alone = harness.median(times["check"]), harness.median(times["alone"])
        measured.append([name, f"{path.stat().st_size / 1e6:,.0f} MB", f"{check:.2f}", f"{alone:.2f}",
                         f"{check / alone:.2f}", f"{harness.ratio(times['check'], times['alone']):.2f}"])
    lines += harness.table(["file", "size", "check, median s", "reader alone, median s", "ratio of medians",
                            "median of ratios"], measured)
    peaks = []
    for rows in (small_rows, large_rows):
        path = csv_file(folder, rows, distinct)
        peaks.append(["CSV", f"{rows:,}", f"{path.stat().st_size / 1e6:,.0f} MB",
                      f"{peak_of([COMMAND, str(path), '--cpf', 'cpf', '--cnpj', 'cnpj']):,}"])
    lines += ["", "### Peak memory of the check", ""]
    lines += harness.table(["file", "rows", "size", "peak resident KiB"], peaks)
    harness.report(lines, "check", options.quick)


if __name__ == "__main__":
    main()
