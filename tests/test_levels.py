"""Every instruction-set level this processor runs, checked against the
reference: its check alone, its reason, its entry as the module would hold
it, and the guarded path that every call but one positional ASCII str takes."""
import random

import pytest

from testbed import reference
from dakvolm import validate_cnpj_vorn, validate_cpf_vorn

KINDS = {"cpf": (reference.is_valid_cpf, validate_cpf_vorn, reference.reason_cpf),
         "cnpj": (reference.is_valid_cnpj, validate_cnpj_vorn, reference.reason_cnpj)}
# Dropped characters at the edges of the kept classes, a NUL, and two-byte ones.
FILLERS = list("/:@[`{- \x00") + ["\u00e9", "\u212a"]
SAMPLES = {"cpf": ["12345678909", "00000000191", "123.456.789-09"],
           "cnpj": ["12ABC34501DE35", "12abc34501de35", "99999999999962", "12.ABC.345/01DE-35"]}
# A letter at a check position whose value fits its check digit mod 11.
LETTER_AT_CHECK = ["12ABC34501DEI5", "12ABC34501DE3K", "286000721630A3"]
# A valid number in its written form, a 0 of it replaced by a separator: one
# character too few, which reads as valid where the missing one is read as 0.
ZERO_DROPPED = {"cpf": ["123.456.789-.9", "000.000..01-91"], "cnpj": ["12.ABC.345/.1DE-35"]}


def variants(number):
    """The number, and its near misses: a changed check digit, one kept
    character more and one less, a repeated character, and for the CNPJ a
    letter at each check position that only its being a letter refuses."""
    if number == SAMPLES["cnpj"][0]:
        yield from LETTER_AT_CHECK
    yield number
    yield number[:-1] + str((int(number[-1]) + 1) % 10)
    yield number + "1"
    yield number[1:]
    yield number[0] * len(number)


def texts(kind):
    rng = random.Random(11)
    yield from ZERO_DROPPED[kind]
    # every length from 0 to 64, the identifier starting at every position
    for length in range(65):
        for number in SAMPLES[kind]:
            for variant in variants(number):
                if len(variant) > length:
                    continue
                for start in range(length - len(variant) + 1):
                    filler = rng.choice(FILLERS)
                    yield filler * start + variant + filler * (length - len(variant) - start)
    # the identifier's characters spread, and random texts of kept and dropped characters
    pool = list("0123456789AZaz") + FILLERS
    for _ in range(3000):
        number = rng.choice(SAMPLES[kind])
        yield "".join(c + rng.choice(FILLERS) * rng.randrange(3) for c in number)
        yield "".join(rng.choices(pool, k=rng.randrange(40)))


@pytest.mark.parametrize("kind", KINDS)
def test_every_level_agrees_with_the_reference(level, kind):
    check, _, reason = KINDS[kind]
    entry = level.probe.entry(kind, level)
    for text in texts(kind):
        want = check(text)
        assert level.probe.check_at(kind, level, text) is want, text
        assert entry(text) is want, text
        assert level.probe.explain_at(kind, level, text) == reason(text), text


@pytest.mark.parametrize("kind", KINDS)
def test_the_fast_and_the_guarded_paths_agree(probe, kind):
    function = KINDS[kind][1]
    for text in texts(kind):
        assert function(text) is probe.guarded(kind, text), text
