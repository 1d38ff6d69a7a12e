import random

import pytest

import reference
from dakvolm import validate_cnpj_vorn, validate_cpf_vorn

CPF_CASES = {
    "valid, formatting free": [
        ("123.456.789-09", True),
        ("12345678909", True),
        (" 123 456 789 09 ", True),
        ("000.000.001-91", True),
        ("CPF: 123.456.789-09", True),
        ("1\u03012\x003a4b5c6.7\x008\u03019-09", True),
    ],
    "wrong check digits": [
        ("123.456.789-19", False),
        ("123.456.789-00", False),
    ],
    "wrong length: never cut to 11 nor searched for a run of 11": [
        ("123.456.789-0", False),
        ("123.456.789-09 1", False),
        ("", False),
        ("abc", False),
    ],
    "one repeated digit satisfies the check digits but is refused": [
        *[(f"{d * 3}.{d * 3}.{d * 3}-{d * 2}", False) for d in "0123456789"],
    ],
    "digits of other scripts are dropped": [
        ("".join(chr(ord(c) + 0xFF10 - 48) if c.isdigit() else c for c in "123.456.789-09"), False),
        ("".join(chr(ord(c) + 0x0660 - 48) if c.isdigit() else c for c in "123.456.789-09"), False),
        ("\uff11" + "23.456.789-09", False),
    ],
}

CNPJ_CASES = {
    "valid, formatting free and case-insensitive": [
        ("12.ABC.345/01DE-35", True),
        ("12ABC34501DE35", True),
        ("12 ABC 345 01DE 35", True),
        ("12.abc.345/01de-35", True),
        ("12.Abc.345/01dE-35", True),
        ("99.999.999/9999-62", True),
        ("12.KBC.345/01DE-63", True),
        ("12.kbc.345/01de-63", True),
        ("12.ABC.345/01DE-35\u0301", True),
    ],
    "wrong check digits, or a letter where a check digit stands": [
        ("12.ABC.345/01DE-45", False),
        ("12.ABC.345/01DE-36", False),
        ("12ABC34501DE3A", False),
    ],
    "a letter whose value fits the check digit mod 11 (I is 25, 3 + 22; K is 27, 5 + 22)": [
        ("12ABC34501DEI5", False),
        ("12ABC34501DE3K", False),
        ("12abc34501dei5", False),
    ],
    "letters count wherever they stand: a label makes the number too long": [
        ("CNPJ 12.ABC.345/01DE-35", False),
        ("12ABC34501DE3", False),
        ("12ABC34501DE355", False),
        ("", False),
    ],
    "one repeated character": [
        ("00.000.000/0000-00", False),
        ("A" * 14, False),
        ("a" * 14, False),
    ],
    "no case mapping beyond ASCII: look-alikes are dropped": [
        ("12.\u00c0BC.345/01DE-35", False),
        ("12.\uff21BC.345/01DE-35", False),
        ("12.\u212aBC.345/01DE-63", False),
    ],
}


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
