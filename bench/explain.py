"""Measures the reasons against the answers, side by side in this one run:
dakvolm_columns.explain_cpf_vorn (and explain_cnpj_vorn) against
validate_cpf_vorn on the same column, in each container, on a million
distinct identifiers as exports have them (four in five valid, the others
wrong in their check digits, or in every way a row goes wrong), and on one
repeated string. Writes bench/explain.md. Asserts nothing.

Run through bench/run.sh, which sets up the environment this needs."""

import random

import numpy as np
import pandas as pd
import polars as pl
import pyarrow as pa

import dakvolm_columns

from bench import harness
from testbed import reference
from testbed.rows import mixed_cnpjs, mixed_cpfs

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


def main():
    options = harness.arguments(__doc__, "100,000 rows, fewer rounds, pyarrow alone")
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
    lines = [f"Machine: {harness.machine()}", f"{rounds} rounds, interleaved; medians", ""]
    measured = []
    for title, (kind, texts) in datasets.items():
        validate, explain = FUNCTIONS[kind]
        found = containers(texts)
        if options.quick:
            found = {"pyarrow array": found["pyarrow array"]}
        calls = {}
        for name, column in found.items():
            calls[(name, "validate")] = lambda c=column: validate(c)
            calls[(name, "explain")] = lambda c=column: explain(c)
        times = harness.rounds(calls, rounds)
        for name in found:
            answered, explained = times[(name, "validate")], times[(name, "explain")]
            measured.append([title, name, f"{harness.median(answered) * 1e9 / rows:.1f}",
                             f"{harness.median(explained) * 1e9 / rows:.1f}", f"{harness.ratio(explained, answered):.2f}"])
    lines += harness.table(["rows", "container", "validate ns/row", "explain ns/row", "explain × validate"], measured)
    harness.report(lines, "explain", options.quick)


if __name__ == "__main__":
    main()
