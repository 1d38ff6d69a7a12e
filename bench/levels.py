"""Each instruction-set level this processor runs, side by side in this one
run: a call of its entry against the floor of a call, and a scan of a column
against copying that column's own buffers. Writes bench/levels.md. Asserts
nothing.

Run through bench/run.sh, which sets up the environment this needs."""

import random

import numpy as np
import pyarrow as pa

import _dakvolm_probe as probe

from bench import harness
from testbed.rows import CNPJ_INPUTS, CPF_INPUTS, alphanumeric_cnpjs, formatted_cpfs, mixed_cnpjs, mixed_cpfs


def call_ratios(levels, families, rounds):
    """(family, level) -> median over rounds of the level's entry time over
    the floor's, each round running the floor and every level on the same
    texts in turn."""
    cases = {}
    for label, (kind, texts) in families.items():
        cases[(label, "floor")] = harness.in_turn(probe.noop, texts)
        for level in levels:
            cases[(label, level)] = harness.in_turn(probe.entry(kind, level), texts)
    timed = harness.rounds(cases, rounds)
    ratios = {}
    for label in families:
        floors = timed[(label, "floor")]
        ratios[(label, "floor ns")] = harness.median(floors) * 1e9
        for level in levels:
            ratios[(label, level)] = harness.ratio(timed[(label, level)], floors)
    return ratios


def copy(array):
    """A call that copies the array's own buffers (offsets and data) with numpy."""
    buffers = [np.frombuffer(b, dtype=np.uint8) for b in array.buffers() if b is not None]

    def call():
        for b in buffers:
            b.copy()
    return call


def scan(kind, level, array):
    """A call of the level's scan of the column, which gives its own seconds."""
    return lambda: probe.scan(kind, level, array, 1)[1] * 1e-9 * len(array)


def scan_ratios(levels, columns, rounds):
    """(column, level) -> median over rounds of the level's scan time over
    the copy of the column's buffers, interleaved."""
    ratios = {}
    for label, (kind, array) in columns.items():
        cases = {"copy": copy(array)} | {level: scan(kind, level, array) for level in levels}
        times = harness.rounds(cases, rounds)
        ratios[(label, "copy ns/row")] = harness.median(times["copy"]) / len(array) * 1e9
        for level in levels:
            ratios[(label, level)] = harness.ratio(times[level], times["copy"])
    return ratios


def table(title, ratios, labels, levels, first_column):
    return [f"### {title}", ""] + harness.table(
        ["case", first_column, *levels],
        [[label, f"{ratios[(label, first_column)]:.1f}", *(f"{ratios[(label, level)]:.2f}×" for level in levels)]
         for label in labels])


def main():
    options = harness.arguments(__doc__, "fewer rows and rounds")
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

    lines = [f"Machine: {harness.machine()}", f"Levels, best first: {', '.join(levels)}", ""]
    lines += table("A call, × the floor of a call (median of interleaved rounds)", calls, families, levels,
                   "floor ns")
    lines += [""]
    lines += table("A column scan, × copying the column's buffers (single thread)", scans, columns, levels,
                   "copy ns/row")
    harness.report(lines, "levels", options.quick)


if __name__ == "__main__":
    main()
