"""Measures the identifiers beyond the CPF and the CNPJ side by side in this
one run: validate and explain of each on a pyarrow column of a million
distinct rows (four in five valid; half bare, half written with their
separators; the rest a digit changed), against validate_cpf_vorn on a CPF
column of the same shape and size; and the peers (validate-docbr, brutils),
one value at a time, on the same rows. Writes bench/identifiers.md. Asserts
nothing.

Run through bench/run.sh, which sets up the environment this needs."""

import random
import time

import pyarrow as pa

import dakvolm_columns as dc

from bench import harness


def peers():
    """Each installed peer's check of each identifier, one value a call."""
    found = {}
    try:
        import validate_docbr as docbr
        for kind, document in (("pis", docbr.PIS), ("titulo", docbr.TituloEleitoral), ("cnh", docbr.CNH),
                               ("cns", docbr.CNS), ("renavam", docbr.RENAVAM), ("certidao", docbr.Certidao)):
            found[(kind, "validate-docbr")] = document().validate
    except ImportError:
        pass
    try:
        import brutils
        for kind, check in (("pis", brutils.is_valid_pis), ("titulo", brutils.is_valid_voter_id),
                            ("cnh", brutils.is_valid_cnh), ("renavam", brutils.is_valid_renavam),
                            ("cnj", brutils.is_valid_legal_process)):
            found[(kind, "brutils")] = check
    except ImportError:
        pass
    return found


def mixed(kind, rows, rng):
    """Distinct rows of one kind: generated numbers, half of them in their
    written form, one in five with a digit changed."""
    made = getattr(dc, f"generate_{kind}_vorn")(rows, seed=5)
    written = getattr(dc, f"format_{kind}_vorn")(made)
    out = []
    for number, form in zip(made, written):
        text = form if rng.random() < 0.5 else number
        if rng.random() < 0.2:
            i = rng.choice([k for k, c in enumerate(text) if c.isdigit()])
            text = text[:i] + str((int(text[i]) + 1) % 10) + text[i + 1:]
        out.append(text)
    return out


def main():
    options = harness.arguments(__doc__, "100,000 rows, fewer rounds")
    rng = random.Random(2030)
    rows = 100_000 if options.quick else 1_000_000
    rounds = 3 if options.quick else 7
    started = time.monotonic()
    kinds = [name for name, _, _ in dc._kinds if name not in ("cpf", "cnpj", "cpf_or_cnpj")]
    texts = {kind: mixed(kind, rows, rng) for kind in ["cpf", *kinds]}
    columns = {kind: pa.array(t) for kind, t in texts.items()}
    calls = {("cpf", "validate"): lambda: dc.validate_cpf_vorn(columns["cpf"])}
    for kind in kinds:
        for verb in ("validate", "explain"):
            calls[(kind, verb)] = lambda f=getattr(dc, f"{verb}_{kind}_vorn"), c=columns[kind]: f(c)
    times = harness.rounds(calls, rounds)
    cpf = times[("cpf", "validate")]
    measured = [["CPF", "validate", f"{harness.median(cpf) * 1e9 / rows:.1f}", "1.00"]]
    for (kind, verb), took in times.items():
        if kind != "cpf":
            measured.append([kind, verb, f"{harness.median(took) * 1e9 / rows:.1f}", f"{harness.ratio(took, cpf):.2f}"])
    lines = [f"Machine: {harness.machine()}", f"{rounds} rounds, interleaved; medians of per-round ratios", "",
             f"## A pyarrow column of {rows:,} distinct mixed rows, against validate_cpf_vorn on CPFs", ""]
    lines += harness.table(["identifier", "function", "ns/row", "× CPF validate"], measured)
    # The peers, a value a call, on the first rows of the same columns.
    few = 20_000 if options.quick else 100_000
    by_value = {}
    for (kind, peer), check in peers().items():
        # brutils' case numbers take 0.1 ms each.
        sample = texts[kind][:few // 20 if kind == "cnj" else few]
        by_value[(kind, peer)] = harness.in_turn(check, sample, chunk=len(sample) // 4)
    per_value = harness.rounds(by_value, 3)
    ours = {kind: harness.median(times[(kind, "validate")]) / rows for kind in kinds}
    peer_rows = [[kind, peer, f"{harness.median(took) * 1e9:,.0f}", f"{harness.median(took) / ours[kind]:,.0f}"]
                 for (kind, peer), took in per_value.items()]
    lines += ["", "## The peers, one value a call, against validate on the column (ns a row)", ""]
    lines += harness.table(["identifier", "peer", "ns/value", "× validate"], peer_rows)
    lines += ["", f"({time.monotonic() - started:.0f} s)"]
    harness.report(lines, "identifiers", options.quick)


if __name__ == "__main__":
    main()
