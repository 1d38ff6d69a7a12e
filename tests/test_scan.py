import random

import pytest

from testbed import reference


@pytest.fixture(scope="module")
def paths(probe):
    """The filter's paths that this build and processor have."""
    found = [p for p in ("scalar", "vector", "avx2") if probe.normalize("cpf", p, "") is not None]
    assert "scalar" in found and "vector" in found
    return found


ALPHABETS = {"cpf": (reference.normalize_cpf, 12), "cnpj": (reference.normalize_cnpj, 15)}

# Bytes at the edges of each kept class, and multi-byte characters whose
# UTF-8 bytes are all >= 0x80.
EDGES = list("/0123456789:@AZ[`az{ -.\x00\x7f") + ["\u0080", "\u00e9", "\u212a", "\U0001f600"]


def expected(alphabet, text):
    normalize, capacity = ALPHABETS[alphabet]
    return "".join(normalize(text)[:capacity])


def texts():
    rng = random.Random(7)
    # every length around the 16-, 64-, 128- and 256-byte steps
    for length in range(0, 300):
        yield "".join(rng.choices(EDGES, k=length))
        # a few kept characters among dropped ones, at every place near the steps
        filler = rng.choice(["-", " ", ":", "\u00e9", "@"]) * length
        for place in {0, 1, 15, 16, 17, 63, 64, 127, 128, 255, 256, length - 1} & set(range(length)):
            yield filler[:place] + "7aZ" + filler[place + 3:]
    # exactly 11/12 and 14/15 kept characters spread over long texts
    for kept in (10, 11, 12, 13, 14, 15, 16):
        for spread in (1, 17, 64, 129):
            yield ("-" * spread).join("9A" * 8)[: kept * (spread + 1) - spread]


@pytest.mark.parametrize("alphabet", ALPHABETS)
def test_every_path_keeps_what_the_reference_keeps(probe, paths, alphabet):
    for text in texts():
        want = expected(alphabet, text)
        for path in paths:
            assert probe.normalize(alphabet, path, text) == want, (path, text)


# Each character at the edge of a kept class, and its dropped neighbours.
CLASS_EDGES = "/09:@AZ[`az{"


@pytest.mark.parametrize("alphabet", ALPHABETS)
@pytest.mark.parametrize("filler", ["-", "\u00e9"], ids=["ASCII filler", "two-byte filler"])
def test_a_lone_class_edge_character_is_seen_at_every_offset(probe, paths, alphabet, filler):
    # Long enough for every skipping step, so that a block test that misses
    # one character fails on it.
    length = 600 // len(filler.encode())
    for edge in CLASS_EDGES:
        for place in range(length):
            text = filler * place + edge + filler * (length - place - 1)
            want = expected(alphabet, text)
            for path in paths:
                assert probe.normalize(alphabet, path, text) == want, (path, edge, place)
