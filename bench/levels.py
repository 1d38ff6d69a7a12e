"""Each instruction-set level this processor runs, side by side in this one
run: a call of its entry against the floor of a call, and a scan of a column
against copying that column's own buffers. Writes bench/levels.md. Asserts
nothing.

Run through bench/run.sh, which sets up the environment this needs."""

import argparse
import pathlib
import random
import statistics
import sys
import time

import numpy as np
import pyarrow as pa

import _dakvolm_probe as probe

HERE = pathlib.Path(__file__).parent
sys.path.insert(0, str(HERE))
from columns import alphanumeric_cnpjs, formatted_cpfs  # noqa: E402
from run import CNPJ_INPUTS, CPF_INPUTS, interleaved, machine, mixed_cnpjs, mixed_cpfs  # noqa: E402


def call_ratios(levels, families, rounds):
    """(family, level) -> median over rounds of the level's entry time over
    the floor's, each round running the floor and every level on the same
    texts in turn."""
    cases = {}
    for label, (kind, texts) in families.items():
        cases[(label, "floor")] = (probe.noop, texts)
        for level in levels:
            cases[(label, level)] = (probe.entry(kind, level), texts)
    timed = interleaved(cases, rounds)
    ratios = {}
    for label in families:
        floors = timed[(label, "floor")]
        ratios[(label, "floor ns")] = statistics.median(floors) * 1e9
        for level in levels:
            ratios[(label, level)] = statistics.median(o / f for o, f in zip(timed[(label, level)], floors))
    return ratios


def copy_seconds(array):
    """Seconds to copy the array's own buffers (offsets and data) with numpy."""
    buffers = [np.frombuffer(b, dtype=np.uint8) for b in array.buffers() if b is not None]
    start = time.perf_counter()
    for b in buffers:
        b.copy()
    return time.perf_counter() - start


def scan_ratios(levels, columns, rounds):
    """(column, level) -> median over rounds of the level's scan time over
    the copy of the column's buffers, interleaved."""
    ratios = {}
    for label, (kind, array) in columns.items():
        copies, scans = [], {level: [] for level in levels}
        for _ in range(rounds):
            copies.append(copy_seconds(array))
            for level in levels:
                scans[level].append(probe.scan(kind, level, array, 1)[1] * 1e-9 * len(array))
        ratios[(label, "copy ns/row")] = statistics.median(copies) / len(array) * 1e9
        for level in levels:
            ratios[(label, level)] = statistics.median(s / c for s, c in zip(scans[level], copies))
    return ratios


def table(title, ratios, labels, levels, first_column):
    lines = [f"### {title}", "", f"| case | {first_column} | " + " | ".join(levels) + " |",
             "|---|---:|" + "---:|" * len(levels)]
    for label in labels:
        cells = [f"{ratios[(label, level)]:.2f}×" for level in levels]
        lines.append(f"| {label} | {ratios[(label, first_column)]:.1f} | " + " | ".join(cells) + " |")
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--quick", action="store_true", help="fewer rows and rounds")
    options = parser.parse_args()
    rng = random.Random(2026)
    rows = 200_000 if options.quick else 1_000_000
    levels = [name for name, _, runs, _ in probe.levels() if runs]

    families = {label: ("cpf", [text] * 20_000) for label, text in CPF_INPUTS.items()}
    families |= {label: ("cnpj", [text] * 20_000) for label, text in CNPJ_INPUTS.items()}
    cpfs, cnpjs = mixed_cpfs(rows, rng), mixed_cnpjs(rows, rng)
    families[f"{rows:,} distinct CPFs, mixed"] = ("cpf", cpfs)
    families[f"{rows:,} distinct CNPJs, mixed"] = ("cnpj", cnpjs)
    calls = call_ratios(levels, families, 40 if options.quick else 200)

    columns = {
        f"{rows:,} formatted CPFs": ("cpf", pa.array(formatted_cpfs(rows, rng))),
        f"{rows:,} mixed CPFs": ("cpf", pa.array(cpfs)),
        f"{rows:,} formatted CNPJs": ("cnpj", pa.array(alphanumeric_cnpjs(rows, rng))),
        f"{rows:,} mixed CNPJs": ("cnpj", pa.array(cnpjs)),
    }
    scans = scan_ratios(levels, columns, 5 if options.quick else 21)

    lines = [f"Machine: {machine()}", f"Levels, best first: {', '.join(levels)}", ""]
    lines += table("A call, × the floor of a call (median of interleaved rounds)", calls, families, levels,
                   "floor ns")
    lines += [""]
    lines += table("A column scan, × copying the column's buffers (single thread)", scans, columns, levels,
                   "copy ns/row")
    text = "\n".join(lines)
    print(text)
    if not options.quick:
        (HERE / "levels.md").write_text(text + "\n")


if __name__ == "__main__":
    main()
