"""Measures the reasons against the answers, side by side in this one run:
dakvolm_columns.explain_cpf_vorn (and explain_cnpj_vorn) against
validate_cpf_vorn on the same column, in each container, on a million
distinct identifiers as exports have them (four in five valid, the others
wrong in their check digits, or in every way a row goes wrong), and on one
repeated string. Writes bench/explain.md. Asserts nothing.

Run through bench/run.sh, which sets up the environment this needs."""

import argparse
import pathlib
import random
import statistics
import sys
import time

import numpy as np
import pandas as pd
import polars as pl
import pyarrow as pa

import dakvolm_columns

HERE = pathlib.Path(__file__).parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent / "tests"))
import reference  # noqa: E402
from run import machine, mixed_cnpjs, mixed_cpfs  # noqa: E402

FUNCTIONS = {
    "cpf": (dakvolm_columns.validate_cpf_vorn, dakvolm_columns.explain_cpf_vorn),
    "cnpj": (dakvolm_columns.validate_cnpj_vorn, dakvolm_columns.explain_cnpj_vorn),
}


def every_reason(kind, count, rng):
    """Distinct formatted identifiers, four in five valid; the others, in
    equal parts, a character short, a placeholder of one repeated digit, a
    wrong first and a wrong second check digit."""
    texts = {}
    while len(texts) < count:
        if kind == "cpf":
            number = reference.complete_cpf("".join(rng.choices("0123456789", k=9)))
        else:
            number = reference.complete_cnpj("".join(rng.choices("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", k=12)))
        fault = rng.randrange(20)
        if fault == 0:
            at = rng.randrange(len(number))
            number = number[:at] + number[at + 1:]
        elif fault == 1:
            number = str(rng.randrange(10)) * len(number) + "\u200b" * rng.randrange(1000)
        elif fault in (2, 3):
            at = len(number) - (2 if fault == 2 else 1)
            number = number[:at] + str((int(number[at]) + rng.randrange(1, 10)) % 10) + number[at + 1:]
        if kind == "cpf" and len(number) == 11:
            number = f"{number[:3]}.{number[3:6]}.{number[6:9]}-{number[9:]}"
        elif len(number) == 14:
            number = f"{number[:2]}.{number[2:5]}.{number[5:8]}/{number[8:12]}-{number[12:]}"
        texts.setdefault(number)
    return list(texts)


def containers(texts):
    return {
        "pyarrow array": pa.array(texts),
        "polars Series": pl.Series(texts),
        "pandas Series (default str)": pd.Series(texts),
        "numpy StringDType": np.array(texts, dtype=np.dtypes.StringDType()),
        "list of str": texts,
    }


def timed(calls, rounds):
    """label -> seconds of each round, every call once a round."""
    times = {label: [] for label in calls}
    for _ in range(rounds):
        for label, call in calls.items():
            start = time.perf_counter()
            call()
            times[label].append(time.perf_counter() - start)
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--quick", action="store_true", help="100,000 rows, fewer rounds, pyarrow alone")
    options = parser.parse_args()
    rng = random.Random(2028)
    rows = 100_000 if options.quick else 1_000_000
    rounds = 3 if options.quick else 9
    datasets = {
        f"{rows:,} mixed CPFs (forms, 80 % valid)": ("cpf", mixed_cpfs(rows, rng)),
        f"{rows:,} mixed CNPJs (forms, case, 80 % valid)": ("cnpj", mixed_cnpjs(rows, rng)),
        f"{rows:,} CPFs, 80 % valid, the rest every reason": ("cpf", every_reason("cpf", rows, rng)),
        f"{rows:,} CNPJs, 80 % valid, the rest every reason": ("cnpj", every_reason("cnpj", rows, rng)),
        f"{rows:,} copies of 12.ABC.345/01DE-36": ("cnpj", ["12.ABC.345/01DE-36"] * rows),
    }
    lines = [f"Machine: {machine()}", f"{rounds} rounds, interleaved; medians", "",
             "| rows | container | validate ns/row | explain ns/row | explain × validate |", "|---|---|---:|---:|---:|"]
    for title, (kind, texts) in datasets.items():
        validate, explain = FUNCTIONS[kind]
        found = containers(texts)
        if options.quick:
            found = {"pyarrow array": found["pyarrow array"]}
        calls = {}
        for name, column in found.items():
            calls[(name, "validate")] = lambda c=column: validate(c)
            calls[(name, "explain")] = lambda c=column: explain(c)
        medians = {key: statistics.median(t) for key, t in timed(calls, rounds).items()}
        for name in found:
            answered, explained = medians[(name, "validate")], medians[(name, "explain")]
            lines.append(f"| {title} | {name} | {answered * 1e9 / rows:.1f} | {explained * 1e9 / rows:.1f} | "
                         f"{explained / answered:.2f} |")
    text = "\n".join(lines)
    print(text)
    if not options.quick:
        (HERE / "explain.md").write_text(text + "\n")


if __name__ == "__main__":
    main()
