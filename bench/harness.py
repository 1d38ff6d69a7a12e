"""What every benchmark shares: its arguments (--quick), the machine it ran
on, cases timed in interleaved rounds, medians and medians of ratios, and its
report as markdown, printed and written to bench/<name>.md.

These machines are shared and their speed drifts: a figure worth quoting is a
ratio of two cases timed in the same round, the median over the rounds."""

import argparse
import itertools
import os
import pathlib
import platform
import statistics
import time

HERE = pathlib.Path(__file__).parent


def arguments(description, quick):
    """The options every benchmark takes: --quick, described by `quick`."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--quick", action="store_true", help=quick)
    return parser.parse_args()


def machine():
    """The processor, its count, the interpreter and the system, in one line."""
    model = platform.processor() or platform.machine()
    try:
        for line in pathlib.Path("/proc/cpuinfo").read_text().splitlines():
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    except OSError:
        pass
    return f"{model}, {os.cpu_count()} CPUs, Python {platform.python_version()}, {platform.system()}"


def rounds(cases, count):
    """label -> the seconds of each of `count` rounds, for cases label ->
    call of no argument. Each round runs every case once, in turn, so that the
    machine's drift falls on all of them alike. A call that returns a float
    gives its own seconds (a server's time of its query, a call's of one
    text); any other is timed here."""
    times = {label: [] for label in cases}
    for _ in range(count):
        for label, call in cases.items():
            start = time.perf_counter()
            measured = call()
            took = time.perf_counter() - start
            times[label].append(measured if isinstance(measured, float) else took)
    return times


def in_turn(function, texts, chunk=20_000):
    """A call for rounds(): function(text) for each text of the next `chunk`
    of `texts`, one call instruction a text as Python code calls it, the
    chunks in turn. It gives the seconds of one call of `function`."""
    batches = itertools.cycle([texts[i:i + chunk] for i in range(0, len(texts), chunk)])

    def call():
        batch = next(batches)
        start = time.perf_counter()
        for text in batch:
            function(text)
        return (time.perf_counter() - start) / len(batch)
    return call


def median(times):
    return statistics.median(times)


def ratio(times, base):
    """The median over the rounds of each round's times[i] / base[i]."""
    return statistics.median(t / b for t, b in zip(times, base))


def table(header, rows):
    """Markdown lines: the header's first column left-aligned, the others right."""
    return [f"| {' | '.join(header)} |", "|" + "---|" + "---:|" * (len(header) - 1),
            *(f"| {' | '.join(str(cell) for cell in row)} |" for row in rows)]


def report(lines, name, quick):
    """Prints the report and, for a full run, writes it to bench/<name>.md."""
    text = "\n".join(lines)
    print(text)
    if not quick:
        (HERE / f"{name}.md").write_text(text + "\n")
