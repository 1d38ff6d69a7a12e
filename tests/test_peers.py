"""The checks against the peers that validate these identifiers one value at
a time (validate-docbr, brutils), on a million numbers per identifier:
generated (ours and the peer's), mutated as typing does, random, and every
repeated digit. Each disagreement must fall in a reading the README
explains; none is left unexplained."""

import random

import pytest

import dakvolm_columns as dc
from testbed import reference
from testbed.rows import near_misses

docbr = pytest.importorskip("validate_docbr")
brutils = pytest.importorskip("brutils")

# The peers' checks of each identifier, and their generators where they have one.
PEERS = {
    ("pis", "validate-docbr"): (docbr.PIS().validate, docbr.PIS().generate),
    ("pis", "brutils"): (brutils.is_valid_pis, brutils.generate_pis),
    ("titulo", "validate-docbr"): (docbr.TituloEleitoral().validate, docbr.TituloEleitoral().generate),
    ("titulo", "brutils"): (brutils.is_valid_voter_id, brutils.generate_voter_id),
    ("cnh", "validate-docbr"): (docbr.CNH().validate, docbr.CNH().generate),
    ("cnh", "brutils"): (brutils.is_valid_cnh, None),
    ("cns", "validate-docbr"): (docbr.CNS().validate, docbr.CNS().generate),
    ("renavam", "validate-docbr"): (docbr.RENAVAM().validate, docbr.RENAVAM().generate),
    ("renavam", "brutils"): (brutils.is_valid_renavam, None),
    ("certidao", "validate-docbr"): (docbr.Certidao().validate, docbr.Certidao().generate),
    ("cnj", "brutils"): (brutils.is_valid_legal_process, None),
}
# brutils takes 0.1 ms a case number: a tenth of the rows, which its one
# disagreement (every valid number) fills anyway.
ROWS = {"cnj": 100_000}


def values(text):
    return [ord(c) - 48 for c in text]


def titulo_remainder_zero_in_sp_or_mg(text):
    """validate-docbr leaves out the rule of São Paulo and Minas Gerais: a
    remainder of 0 there gives the check digit 1."""
    if len(text) != 12 or text[8:10] not in ("01", "02"):
        return False
    v = values(text)
    r1 = sum(v[i] * (i + 2) for i in range(8)) % 11
    dv1 = 0 if r1 == 10 else 1 if r1 == 0 else r1
    return r1 == 0 or (v[8] * 7 + v[9] * 8 + dv1 * 9) % 11 == 0


def titulo_of_thirteen_digits(text):
    """brutils takes 13 digits for São Paulo and Minas Gerais, dropping the
    ninth; the electoral court defines no such reading, and we refuse them."""
    return len(text) == 13


def cnh_without_carry(text):
    """brutils leaves out the first check digit's carry into the second,
    which only a first remainder of 10 makes."""
    return len(text) == 11 and sum(v * (9 - i) for i, v in enumerate(values(text[:9]))) % 11 == 10


def cnj_one_less(text):
    """brutils computes 97 - (x * 100 mod 97), one less than the resolution's
    98 - ..., so that no valid number passes and each one less does."""
    if len(text) != 20:
        return False
    x = int(text[:7] + text[9:])
    return int(text[7:9]) in (97 - x * 100 % 97, 98 - x * 100 % 97)


def cnj_of_nineteen_digits(text):
    """brutils takes some numbers of 19 digits, read as one with a field a
    digit short; the resolution's number has 20, and we refuse the others."""
    return len(text) == 19


def repeated_digit(text):
    """Numbers of one repeated digit that pass the rule: no issuing body
    refuses them, so we take them; the peers refuse some."""
    return len(set(text)) == 1


EXPLAINED = {
    ("titulo", "validate-docbr"): [titulo_remainder_zero_in_sp_or_mg],
    ("titulo", "brutils"): [titulo_of_thirteen_digits],
    ("cnh", "brutils"): [cnh_without_carry],
    ("cnj", "brutils"): [cnj_one_less, cnj_of_nineteen_digits],
}


def rows_of(kind, generate, count, seed=1):
    rng = random.Random(seed)
    bases = list(getattr(dc, f"generate_{kind}_vorn")(count // 7, seed=seed))
    if generate is not None:
        bases += ["".join(c for c in generate() if c.isdigit()) for _ in range(count // 70)]
    rows = list(bases)
    for number in bases:
        rows.extend(near_misses(number, rng))
    length = reference.LENGTHS[kind]
    rows += [str(d) * length for d in range(10)]
    while len(rows) < count:
        rows.append("".join(rng.choices("0123456789", k=length)))
    return rows


@pytest.mark.parametrize("kind, peer", PEERS)
def test_every_disagreement_with_a_peer_is_a_reading_the_readme_explains(kind, peer):
    check, generate = PEERS[kind, peer]
    rows = rows_of(kind, generate, ROWS.get(kind, 1_000_000))
    ours = getattr(dc, f"validate_{kind}_vorn")(rows)
    assert ours == [reference.REASONS[kind](t) == "valid" for t in rows]
    explanations = EXPLAINED.get((kind, peer), []) + [repeated_digit]
    unexplained = []
    for text, answer in zip(rows, ours):
        try:
            theirs = bool(check(text))
        except ValueError:
            theirs = False
        if theirs != answer and not any(explains(text) for explains in explanations):
            unexplained.append((text, answer, theirs))
    assert unexplained == []
