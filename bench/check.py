"""Measures dakvolm-check as a user runs it, a whole process a run: the check
of a CSV (also with --invalid-rows), a Parquet file and a registry export
(Latin-1, no header, the CNPJ in three columns) of 2 million rows against
pyarrow's streaming reader alone reading the same file (interleaved runs),
and the peak memory of the check on a 10-million-row CSV against a
1-million-row one. Writes bench/check.md. Asserts nothing.

Run through bench/run.sh, which sets up the environment this needs."""

import argparse
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import time

import pyarrow as pa
import pyarrow.csv as pa_csv
import pyarrow.parquet as pq

HERE = pathlib.Path(__file__).parent
sys.path.insert(0, str(HERE))
import people  # noqa: E402
from run import machine  # noqa: E402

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
    """Seconds of one whole process."""
    start = time.perf_counter()
    status = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
    took = time.perf_counter() - start
    if status not in (0, 1):
        raise SystemExit(f"{command} failed: {status}")
    return took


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
    check = [COMMAND, str(path), *arguments]
    alone = [sys.executable, "-c", READ_ALONE[kind], str(path)]
    times = {"check": [], "alone": []}
    for _ in range(rounds):
        times["check"].append(run(check))
        times["alone"].append(run(alone))
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--quick", action="store_true", help="smaller files, fewer rounds")
    options = parser.parse_args()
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
    lines = [f"Machine: {machine()}", "",
             f"### The whole check against pyarrow's streaming reader alone, {speed_rows:,} rows, {rounds} rounds,"
             " interleaved", "",
             "| file | size | check, median s | reader alone, median s | ratio of medians | median of ratios |",
             "|---|---:|---:|---:|---:|---:|"]
    for name, (path, kind, arguments) in files.items():
        times = side_by_side(path, kind, arguments, rounds)
        check, alone = statistics.median(times["check"]), statistics.median(times["alone"])
        ratios = statistics.median(c / a for c, a in zip(times["check"], times["alone"]))
        lines.append(f"| {name} | {path.stat().st_size / 1e6:,.0f} MB | {check:.2f} | {alone:.2f} | "
                     f"{check / alone:.2f} | {ratios:.2f} |")
    lines += ["", "### Peak memory of the check", "", "| file | rows | size | peak resident KiB |", "|---|---:|---:|---:|"]
    for rows in (small_rows, large_rows):
        path = csv_file(folder, rows, distinct)
        peak = peak_of([COMMAND, str(path), "--cpf", "cpf", "--cnpj", "cnpj"])
        lines.append(f"| CSV | {rows:,} | {path.stat().st_size / 1e6:,.0f} MB | {peak:,} |")
    text = "\n".join(lines)
    print(text)
    if not options.quick:
        (HERE / "check.md").write_text(text + "\n")


if __name__ == "__main__":
    main()
