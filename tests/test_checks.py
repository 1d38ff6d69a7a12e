import random

import pytest

from testbed import reference
from cases import CNPJ_CASES, CPF_CASES
from dakvolm import validate_cnpj_vorn, validate_cpf_vorn


def table(kind, groups):
    """The rows of `groups`, each named after its group and its text."""
    return [pytest.param(kind, text, expected, id=f"{kind}, {group}: {text!r}")
            for group, rows in groups.items() for text, expected in rows]


CHECKS = {"cpf": (reference.is_valid_cpf, validate_cpf_vorn), "cnpj": (reference.is_valid_cnpj, validate_cnpj_vorn)}


@pytest.mark.parametrize("kind, text, expected", table("cpf", CPF_CASES) + table("cnpj", CNPJ_CASES))
def test_cases(kind, text, expected):
    model, check = CHECKS[kind]
    assert model(text) is expected
    assert check(text) is expected


# Characters that every filter drops, near the edges of the kept classes and
# among the look-alikes that other case mappings relate to them.
DROPPED = list("./-: \t\n\x00/:@[`{~") + [
    "\x7f", "\u0080", "\u00c0", "\u00e9", "\u0131", "\u017f", "\u0301", "\u0660",
    "\u0669", "\u212a", "\ufffd", "\uff10", "\uff21", "\U0001d7ce", "\U0001f600",
]
POOL = list(reference.DIGITS + reference.LETTERS) + DROPPED


def scatter(rng, kept, dropped):
    """`kept` in order, with random characters of `dropped` between them."""
    pieces = []
    for c in kept:
        pieces.extend(rng.choices(dropped, k=rng.randrange(3)))
        pieces.append(c)
    pieces.extend(rng.choices(dropped, k=rng.randrange(3)))
    return "".join(pieces)


def test_formatted_valid_numbers_agree_with_the_reference():
    rng = random.Random(20261218)
    cpf_dropped = DROPPED + list(reference.LETTERS)
    for _ in range(2000):
        cpf = reference.complete_cpf("".join(rng.choices(reference.DIGITS, k=9)))
        text = scatter(rng, cpf, cpf_dropped)
        assert validate_cpf_vorn(text) is reference.is_valid_cpf(text), repr(text)
        base = "".join(rng.choices(reference.DIGITS + reference.LETTERS, k=12))
        text = scatter(rng, reference.complete_cnpj(base.upper()), DROPPED)
        assert validate_cnpj_vorn(text) is reference.is_valid_cnpj(text), repr(text)


def test_random_texts_agree_with_the_reference():
    rng = random.Random(1812)
    for _ in range(20000):
        text = "".join(rng.choices(POOL, k=rng.randrange(30)))
        assert validate_cpf_vorn(text) is reference.is_valid_cpf(text), repr(text)
        assert validate_cnpj_vorn(text) is reference.is_valid_cnpj(text), repr(text)


def test_single_character_changes_agree_with_the_reference():
    # Every one-character substitution of a valid number: catches a wrong
    # weight or a wrong position, which random texts almost never reach.
    for valid, check, reference_check in [
        ("12345678909", validate_cpf_vorn, reference.is_valid_cpf),
        ("12ABC34501DE35", validate_cnpj_vorn, reference.is_valid_cnpj),
    ]:
        for i in range(len(valid)):
            for c in reference.DIGITS + "AZ":
                text = valid[:i] + c + valid[i + 1:]
                assert check(text) is reference_check(text), text


def test_long_texts_are_answered_without_limit():
    assert validate_cpf_vorn("-" * 1_000_000 + "123.456.789-09") is True
    assert validate_cnpj_vorn("\u00e9" * 1_000_000 + "12ABC34501DE35") is True
    assert validate_cpf_vorn("1" * 1_000_000) is False
    assert validate_cnpj_vorn("12ABC34501DE35" + "-" * 1_000_000 + "1") is False
