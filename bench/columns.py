"""Measures dakvolm_columns against one Python call a row (pandas Series.map,
polars map_elements, list(map(...)) of the scalar function) and a peer's
batch call, side by side in this one run; the scan alone in C++ through the
probe; threads scanning slices of one column; and the memory a 10-million-row
column costs. Writes bench/columns.md and bench/columns.png. Asserts nothing.

Run through bench/run.sh, which sets up the environment this needs."""

import concurrent.futures
import os
import random
import subprocess
import sys
import textwrap

import numpy as np
import pandas as pd
import polars as pl
import pyarrow as pa

import _dakvolm_probe
import dakvolm
import dakvolm_columns

from bench import harness
from testbed.rows import alphanumeric_cnpjs, formatted_cpfs, mixed_cnpjs, mixed_cpfs

HERE = harness.HERE


def docbr(kind):
    """validate-docbr's batch call, if installed."""
    try:
        from validate_docbr import CNPJ, CPF
    except ImportError:
        return None
    return (CPF() if kind == "cpf" else CNPJ()).validate_list


def cases(kind, texts, peer_rows):
    """label -> (function of no argument, rows it checks)."""
    columnar = dakvolm_columns.validate_cpf_vorn if kind == "cpf" else dakvolm_columns.validate_cnpj_vorn
    scalar = dakvolm.validate_cpf_vorn if kind == "cpf" else dakvolm.validate_cnpj_vorn
    array = pa.array(texts)
    strings, objects = pd.Series(texts), pd.Series(texts, dtype=object)
    series = pl.Series(texts)
    fixed, strings_dtype = np.array(texts), np.array(texts, dtype=np.dtypes.StringDType())
    found = {
        "dakvolm_columns, pyarrow array": (lambda: columnar(array), len(texts)),
        "dakvolm_columns, polars Series": (lambda: columnar(series), len(texts)),
        "dakvolm_columns, pandas Series (default str)": (lambda: columnar(strings), len(texts)),
        "dakvolm_columns, numpy <U": (lambda: columnar(fixed), len(texts)),
        "dakvolm_columns, numpy StringDType": (lambda: columnar(strings_dtype), len(texts)),
        "dakvolm_columns, list of str": (lambda: columnar(texts), len(texts)),
        "list(map(scalar, rows))": (lambda: list(map(scalar, texts)), len(texts)),
        "pandas default str, Series.map(scalar)": (lambda: strings.map(scalar), len(texts)),
        "pandas object, Series.map(scalar)": (lambda: objects.map(scalar), len(texts)),
        "polars map_elements(scalar)": (lambda: series.map_elements(scalar, return_dtype=pl.Boolean), len(texts)),
    }
    batch = docbr(kind)
    if batch is not None:
        few = texts[:peer_rows]
        found["validate-docbr validate_list"] = (lambda: batch(few), len(few))
    return found, array


def timed(found, rounds):
    """label -> seconds a row in each round, every case once a round."""
    times = harness.rounds({label: call for label, (call, _) in found.items()}, rounds)
    return {label: [t / found[label][1] for t in times[label]] for label in found}


def threads_curve(kind, texts, most, rounds):
    """threads -> million rows a second, each thread scanning its own slice
    of one column of 8 copies of `texts`."""
    columnar = dakvolm_columns.validate_cpf_vorn if kind == "cpf" else dakvolm_columns.validate_cnpj_vorn
    column = pa.array(texts * 8)
    curve = {}
    for count in range(1, most + 1):
        step = -(-len(column) // count)
        slices = [column.slice(i, step) for i in range(0, len(column), step)]
        with concurrent.futures.ThreadPoolExecutor(count) as pool:
            best = min(harness.rounds({"slices": lambda: list(pool.map(columnar, slices))}, rounds)["slices"])
        curve[count] = 1e-6 * len(column) / best
    return curve


def peak_memory(rows):
    """(peak KiB before the call, after it) in a fresh process holding a
    `rows`-row column."""
    code = textwrap.dedent(f"""
        import resource
        import pyarrow as pa
        import dakvolm_columns
        column = pa.array(["123.456.789-09", "12.ABC.345/01DE-35", None] * ({rows} // 3))
        dakvolm_columns.validate_cpf_vorn(column[:10])
        before = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
        answers = dakvolm_columns.validate_cpf_vorn(column)
        print(before, resource.getrusage(resource.RUSAGE_SELF).ru_maxrss, len(answers))
    """)
    out = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True).stdout.split()
    return int(out[0]), int(out[1])


def main():
    options = harness.arguments(__doc__, "two data sets, fewer rows and rounds, no chart")
    rng = random.Random(2026)
    million = 100_000 if options.quick else 1_000_000
    rounds = 2 if options.quick else 9
    datasets = {
        f"{million:,} formatted, valid CPFs": ("cpf", formatted_cpfs(million, rng)),
        f"{million:,} alphanumeric, valid CNPJs": ("cnpj", alphanumeric_cnpjs(million, rng)),
        f"{million:,} mixed CPFs (forms, 80 % valid)": ("cpf", mixed_cpfs(million, rng)),
        f"{million:,} mixed CNPJs (forms, case, 80 % valid)": ("cnpj", mixed_cnpjs(million, rng)),
        f"{million:,} copies of 12.ABC.345/01DE-35": ("cnpj", ["12.ABC.345/01DE-35"] * million),
    }
    if options.quick:
        datasets = dict(list(datasets.items())[:2])
    level = _dakvolm_probe.best_level()
    lines = [f"Machine: {harness.machine()}", f"Kernel: {level}", ""]
    summary = {}
    for title, (kind, texts) in datasets.items():
        found, array = cases(kind, texts, 20_000)
        times = timed(found, rounds)
        medians = {label: harness.median(t) for label, t in times.items()}
        scan = _dakvolm_probe.scan(kind, level, array, rounds)[1]
        ours = medians["dakvolm_columns, pyarrow array"]
        lines += [f"### {title}", ""]
        lines += harness.table(["case", "min ns/row", "median ns/row", "× dakvolm_columns from pyarrow"],
                               [[f"the scan alone, in C++ ({level})", f"{scan:.2f}", "", ""]] +
                               [[label, f"{min(t) * 1e9:,.2f}", f"{medians[label] * 1e9:,.2f}",
                                 f"{medians[label] / ours:,.1f}"] for label, t in times.items()])
        lines.append("")
        summary[title] = (scan, medians)

    most = min(os.cpu_count() or 1, 8 if options.quick else 16)
    kind, texts = datasets[f"{million:,} formatted, valid CPFs"]
    curve = threads_curve(kind, texts, most, 2 if options.quick else 5)
    lines += ["### Threads, each scanning a slice of one column (8 × the formatted CPFs)", ""]
    lines += harness.table(["threads", "million rows/s", "× one thread"],
                           [[n, f"{rate:,.0f}", f"{rate / curve[1]:.2f}"] for n, rate in curve.items()])

    rows = 1_000_000 if options.quick else 10_000_000
    before, after = peak_memory(rows)
    bitmaps = 2 * -(-rows // 512) * 64 // 1024
    lines += ["", f"Peak memory over a {rows:,}-row column with missing rows: {before:,} KiB before the call, "
              f"{after:,} KiB after (+{after - before:,} KiB; the two bitmaps are {bitmaps:,} KiB)."]
    harness.report(lines, "columns", options.quick)
    if not options.quick:
        chart(summary, curve)


def chart(summary, curve):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    figure, (bars, threads) = plt.subplots(1, 2, figsize=(13, 5), gridspec_kw={"width_ratios": [3, 2]})
    title = next(iter(summary))
    scan, medians = summary[title]
    labels = ["the scan alone, in C++", *medians]
    values = [scan, *(m * 1e9 for m in medians.values())]
    colors = ["#888888"] + ["#1f77b4" if label.startswith("dakvolm_columns") else "#d62728" for label in medians]
    bars.barh(labels, values, color=colors)
    bars.set_xscale("log")
    bars.invert_yaxis()
    bars.set_xlabel("median ns per row (log scale)")
    bars.set_title(title)
    bars.tick_params(axis="y", labelsize=8)
    threads.plot(list(curve), list(curve.values()), marker="o")
    threads.set_xlabel("threads, each scanning a slice")
    threads.set_ylabel("million rows per second")
    threads.set_title("dakvolm_columns from pyarrow, threads")
    threads.set_ylim(bottom=0)
    figure.tight_layout()
    figure.savefig(HERE / "columns.png", dpi=110)


if __name__ == "__main__":
    main()
