"""Measures dakvolm against the floor of a call into the interpreter and against
its peers, all in this one process and run, and prints the ratios. Writes the
table to bench/results.md and a chart to bench/results.png. Asserts nothing.

Run through bench/run.sh, which sets up the environment this needs."""

import os
import random
import statistics
import subprocess
import sys
import textwrap
import time
import timeit

import _dakvolm_probe
from dakvolm import validate_cnpj_vorn, validate_cpf_vorn

from bench import harness
from testbed.rows import CNPJ_INPUTS, CPF_INPUTS, mixed_cnpjs, mixed_cpfs

HERE = harness.HERE
# The floor: the entries' own body with a check that does nothing, registered
# with the same flags, so that its calls take the same interpreter path.
floor = _dakvolm_probe.noop


def measure(function, argument, repeats):
    """(min, median) seconds per call of function(argument), over `repeats`
    repeats of a loop calibrated to take about 20 ms."""
    timer = timeit.Timer("f(x)", globals={"f": function, "x": argument})
    number, _ = timer.autorange()
    number = max(1, number * 20 // 200)  # autorange aims at 0.2 s
    times = [t / number for t in timer.repeat(repeat=repeats, number=number)]
    return min(times), statistics.median(times)


def measure_first_calls(function, make, repeats, count=20_000):
    """(min, median) seconds per call on strings never converted to UTF-8 before."""
    times = []
    for _ in range(repeats):
        texts = [make(i) for i in range(count)]
        start = time.perf_counter()
        for text in texts:
            function(text)
        times.append((time.perf_counter() - start) / count)
    return min(times), statistics.median(times)


def peers():
    """name -> (cpf function, cnpj function) for each installed peer."""
    found = {}
    try:
        from stdnum.br import cnpj, cpf
        found["python-stdnum"] = (cpf.is_valid, cnpj.is_valid)
    except ImportError:
        pass
    try:
        from validate_docbr import CNPJ, CPF
        found["validate-docbr"] = (CPF().validate, CNPJ().validate)
    except ImportError:
        pass
    try:
        import brutils
        found["brutils"] = (lambda t: brutils.is_valid_cpf(brutils.remove_symbols_cpf(t)),
                            lambda t: brutils.is_valid_cnpj(brutils.remove_symbols_cnpj(t)))
    except ImportError:
        pass
    return found


NON_ASCII = "CPF nº 123.456.789-09"


def allocation_report():
    """Heap allocations per call and peak memory, in a child process with
    the malloc counter preloaded; None when the counter was not built."""
    counter = HERE.parent / "build" / "malloc_count.so"
    if not counter.exists():
        return None
    code = textwrap.dedent(f"""
        import ctypes, itertools, resource
        from dakvolm import validate_cpf_vorn, validate_cnpj_vorn
        calls = ctypes.CDLL(None).malloc_calls
        calls.restype = ctypes.c_ulonglong
        cases = {{**{CPF_INPUTS!r}, **{CNPJ_INPUTS!r}, "non-ASCII text": {NON_ASCII!r},
                  "1 MiB of digits": "1" * 2**20, "1 MiB around a CPF": "-" * 2**19 + "12345678909" + "-" * 2**19}}
        for label, text in cases.items():
            check = validate_cnpj_vorn if label.startswith("CNPJ") else validate_cpf_vorn
            check(text)
            before = calls()
            for _ in itertools.repeat(None, 100_000):
                check(text)
            print(label, (calls() - before) / 100_000, sep="\\t")
        peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
        for _ in itertools.repeat(None, 5_000_000):
            validate_cpf_vorn("123.456.789-09")
            validate_cnpj_vorn("12.ABC.345/01DE-35")
        print("peak KiB before and after 10 million calls", peak,
              resource.getrusage(resource.RUSAGE_SELF).ru_maxrss, sep="\\t")
    """)
    env = dict(os.environ, LD_PRELOAD=str(counter))
    return subprocess.run([sys.executable, "-c", code], env=env, capture_output=True, text=True,
                          check=True).stdout


def main():
    options = harness.arguments(__doc__, "few repeats, no peers, no chart")
    repeats = 3 if options.quick else 15

    rows = []  # (group, label, min, median, ratio label, ratio)

    # The typical inputs, one repeated text and a million distinct ones,
    # each against the floor on the very same texts, interleaved.
    rng = random.Random(2026)
    million = 200_000 if options.quick else 1_000_000
    families = {label: (validate_cpf_vorn, [text] * 20_000) for label, text in CPF_INPUTS.items()}
    families |= {label: (validate_cnpj_vorn, [text] * 20_000) for label, text in CNPJ_INPUTS.items()}
    families[f"{million:,} distinct CPFs, mixed forms, 80 % valid"] = (validate_cpf_vorn, mixed_cpfs(million, rng))
    families[f"{million:,} distinct CNPJs, mixed forms and case, 80 % valid"] = (
        validate_cnpj_vorn, mixed_cnpjs(million, rng))
    families["non-ASCII text, later calls"] = (validate_cpf_vorn, [NON_ASCII] * 20_000)
    cases = {}
    for label, (check, texts) in families.items():
        cases[("floor", label)] = harness.in_turn(floor, texts)
        cases[("dakvolm", label)] = harness.in_turn(check, texts)
    timed = harness.rounds(cases, 40 if options.quick else 400)
    # Each ratio is against the floor on its own texts, in the same round:
    # the median of those ratios, since this machine's speed drifts between
    # rounds far more than within one. The floors of the repeated ASCII texts
    # are all alike, so the first stands for them.
    first_family = next(iter(families))
    for label in families:
        floors, ours = timed[("floor", label)], timed[("dakvolm", label)]
        if label == first_family or not label.startswith(("CPF", "CNPJ")):
            floor_label = "floor: no-op built-in, same flags" + ("" if label == first_family else f", {label}")
            rows.append(("typical", floor_label, min(floors), harness.median(floors), "× floor", 1.0))
        rows.append(("typical", f"dakvolm {label}", min(ours), harness.median(ours), "× floor",
                     harness.ratio(ours, floors)))

    make = lambda i: f"CPF nº {i:011d}"  # noqa: E731
    first_floor = measure_first_calls(floor, make, repeats)
    first = measure_first_calls(validate_cpf_vorn, make, repeats)
    rows.append(("first call", "floor, non-ASCII text, first call", *first_floor, "× floor", 1.0))
    rows.append(("first call", "dakvolm non-ASCII text, first call", *first, "× floor",
                 first[1] / first_floor[1]))

    answers = {}
    if not options.quick:
        for name, (cpf, cnpj) in peers().items():
            for label, text in [*CPF_INPUTS.items(), *CNPJ_INPUTS.items()]:
                check, native = (cpf, validate_cpf_vorn) if label.startswith("CPF") else (cnpj, validate_cnpj_vorn)
                try:
                    answer = bool(check(text))
                except Exception as error:  # a peer may raise on forms it does not know
                    answer = type(error).__name__
                answers[(name, label)] = (answer, native(text))
                ours_med = next(r[3] for r in rows if r[1] == f"dakvolm {label}")
                if answer == native(text):
                    lo, med = measure(check, text, max(3, repeats // 3))
                    rows.append(("peers", f"{name} {label}", lo, med, "× dakvolm", med / ours_med))

    long_inputs = {
        "1 MiB of '-' around a CPF": ("-" * 2**19 + "123.456.789-09" + "-" * 2**19, validate_cpf_vorn),
        "1 MiB of ' ' around a CNPJ": (" " * 2**19 + "12.ABC.345/01DE-35" + " " * 2**19, validate_cnpj_vorn),
    }
    for label, (text, check) in long_inputs.items():
        find_lo, find_med = measure(text.find, "x", repeats)
        lo, med = measure(check, text, repeats)
        rows.append(("long", f"str.find of an absent character, {label}", find_lo, find_med,
                     "GB/s", len(text) / find_med / 1e9))
        rows.append(("long", f"dakvolm {label}", lo, med, "× str.find throughput", find_med / med))
    for label, check, typical_label in (("CPF", validate_cpf_vorn, "CPF formatted, valid"),
                                        ("CNPJ", validate_cnpj_vorn, "CNPJ alphanumeric, valid")):
        lo, med = measure(check, "1" * 2**20, repeats)
        typical = next(r[3] for r in rows if r[1] == f"dakvolm {typical_label}")
        rows.append(("long", f"dakvolm 1 MiB of digits, {label}", lo, med, f"× {typical_label}", med / typical))

    lines = [f"Machine: {harness.machine()}", f"Kernel: {_dakvolm_probe.best_level()}", ""]
    lines += harness.table(["case", "min ns/call", "median ns/call", "ratio"],
                           [[label, f"{lo * 1e9:,.1f}", f"{med * 1e9:,.1f}", f"{ratio:,.2f} {ratio_label}"]
                            for _, label, lo, med, ratio_label, ratio in rows])
    if answers:
        lines += ["", "Peer answers where they differ from dakvolm's (answer, dakvolm's):", ""]
        lines += [f"- {name}, {label}: {got!r} (dakvolm: {want})"
                  for (name, label), (got, want) in answers.items() if got != want]
    report = allocation_report()
    if report:
        lines += ["", "Heap allocations per call (malloc, calloc, realloc), and peak memory:", ""]
        lines += [f"- {line.replace(chr(9), ': ', 1).replace(chr(9), ' → ')}" for line in report.splitlines()]
    harness.report(lines, "results", options.quick)
    if not options.quick:
        chart(rows)


def chart(rows):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    shown = [r for r in rows if r[0] in ("typical", "peers")]
    labels = [r[1] for r in shown]
    values = [r[3] * 1e9 for r in shown]
    colors = ["#888888" if r[1].startswith("floor") else "#1f77b4" if r[0] == "typical" else "#d62728"
              for r in shown]
    figure, axes = plt.subplots(figsize=(10, 0.32 * len(shown) + 1.2))
    axes.barh(labels, values, color=colors)
    axes.set_xscale("log")
    axes.invert_yaxis()
    axes.set_xlabel("median ns per call (log scale)")
    axes.set_title("dakvolm against the floor of a call (grey) and its peers (red)")
    axes.tick_params(axis="y", labelsize=8)
    figure.tight_layout()
    figure.savefig(HERE / "results.png", dpi=110)


if __name__ == "__main__":
    main()
