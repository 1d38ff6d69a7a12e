"""Rows as the tests meet them: a table of texts in every form, mixed rows
of any length, rows as columns of identifiers have them, and the Arrow
layouts a list of texts can take; and the texts and columns the benchmarks
time: typical single texts, and columns of distinct identifiers as users
have them."""

import random

import dakvolm_columns

from testbed import reference

TEXTS = [
    # valid, in the forms they come in
    "123.456.789-09", "12345678909", " 123 456 789 09 ", "12.ABC.345/01DE-35", "12.abc.345/01de-35",
    "99.999.999/9999-62", "11.222.333/0001-81",
    # wrong check digits, repeated characters, wrong counts
    "123.456.789-19", "12.ABC.345/01DE-36", "111.111.111-11", "00.000.000/0000-00", "1234567890", "",
    # a letter at a check position that fits the check digit mod 11
    "12.ABC.345/01DE-I5", "12.ABC.345/01DE-3K",
    # what is dropped: NUL, non-ASCII look-alikes, long filler around a number
    "123\x00456\x00789\x0009", "１２３.４５６.７８９-０９", "12.ABC.345/01DE-35\u212a", "-" * 40 + "12345678909",
    " " * 70 + "12.ABC.345/01DE-35" + " " * 70,
    # missing
    None,
]


def random_texts(count, seed):
    """Mixed rows: valid numbers of both kinds, near misses, noise of every
    length around the 12-byte inline views and the 32-byte short kernels."""
    rng = random.Random(seed)
    pieces = TEXTS[:-1] + ["0", "9", "A", "z", ".", "/", "-", " ", "é", "\x00"]
    rows = []
    for _ in range(count):
        if rng.random() < 0.1:
            rows.append(None)
        else:
            rows.append("".join(rng.choice(pieces) for _ in range(rng.randrange(4))))
    return rows


def identifier_rows(count, seed):
    """Rows as columns of identifiers have them, none missing: valid CPFs and
    CNPJs, bare and formatted, a repeated digit, one in ten with a digit
    more (which keeps one too many), and about a quarter with a character
    changed, added or taken away, so that most rows are 11 to 19 bytes long."""
    rng = random.Random(seed)
    rows = []
    for _ in range(count):
        cpf = reference.complete_cpf("".join(rng.choices("0123456789", k=9)))
        cnpj = reference.complete_cnpj("".join(rng.choices("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", k=12)))
        row = rng.choice([cpf, f"{cpf[:3]}.{cpf[3:6]}.{cpf[6:9]}-{cpf[9:]}", cnpj, cnpj.lower(),
                          f"{cnpj[:2]}.{cnpj[2:5]}.{cnpj[5:8]}/{cnpj[8:12]}-{cnpj[12:]}", cpf[0] * 11])
        if rng.random() < 0.1:
            row += rng.choice("0123456789")
        elif rng.random() < 0.3:
            at = rng.randrange(len(row) + 1)
            edit = rng.choice([rng.choice("0123456789aZ.-/ é\x00"), ""])
            row = row[:at] + edit + row[at + rng.randrange(2):]
        rows.append(row)
    return rows


def near_misses(number, rng):
    """The near misses typing makes of a number of digits: a digit changed,
    two neighbours swapped, a digit dropped, a digit added."""
    i = rng.randrange(len(number))
    yield number[:i] + str((int(number[i]) + rng.randrange(1, 10)) % 10) + number[i + 1:]
    j = rng.randrange(len(number) - 1)
    yield number[:j] + number[j + 1] + number[j] + number[j + 2:]
    yield number[:i] + number[i + 1:]
    yield number[:i] + str(rng.randrange(10)) + number[i:]


def _mutants(number, rng):
    """A valid number, its near misses, and the number spaced in fours,
    labelled, without its leading zeros (a number column) and written by a
    float."""
    yield number
    yield from near_misses(number, rng)
    yield " ".join(number[k:k + 4] for k in range(0, len(number), 4))
    yield f"Nº {number}."
    yield number.lstrip("0") or "0"
    yield number + ".0"


def kind_rows(kind, count, seed):
    """Rows of one identifier of the table, digits alone: `count` generated
    numbers with their near misses, and as many random digits of its length,
    shuffled."""
    rng = random.Random(seed)
    rows = []
    for number in getattr(dakvolm_columns, f"generate_{kind}_vorn")(count, seed=seed):
        rows.extend(_mutants(number, rng))
    rows += ["".join(rng.choices("0123456789", k=reference.LENGTHS[kind])) for _ in range(count)]
    rng.shuffle(rows)
    return rows


def arrow_layouts():
    """Each Arrow layout of a list of texts, by name (pyarrow is imported
    here, so that only the tests that take them need it)."""
    import pyarrow as pa
    return {
        "utf8": lambda texts: pa.array(texts, pa.string()),
        "large_utf8": lambda texts: pa.array(texts, pa.large_string()),
        "utf8_view": lambda texts: pa.array(texts, pa.string_view()),
        "dictionary": lambda texts: pa.array(texts, pa.string()).dictionary_encode(),
        "dictionary of views": lambda texts: pa.array(texts, pa.string_view()).dictionary_encode(),
        "sliced": lambda texts: pa.array(["x", None, "123.456.789-09"] + texts, pa.string()).slice(3),
        "sliced view": lambda texts: pa.array(["x", None, "12345678909"] + texts, pa.string_view()).slice(3),
        "no validity bitmap": lambda texts: pa.array([t or "" for t in texts], pa.string()),
    }


# The typical texts, one of each form.
CPF_INPUTS = {
    "CPF formatted, valid": "123.456.789-09",
    "CPF bare, valid": "12345678909",
    "CPF formatted, invalid": "123.456.789-00",
}
CNPJ_INPUTS = {
    "CNPJ alphanumeric, valid": "12.ABC.345/01DE-35",
    "CNPJ lower-case, valid": "12.abc.345/01de-35",
    "CNPJ all-digit, valid": "99.999.999/9999-62",
    "CNPJ bare all-digit, valid": "99999999999962",
    "CNPJ formatted, invalid": "12.ABC.345/01DE-36",
}


def distinct(count, make):
    """`count` distinct texts from make(), in the order made."""
    texts = {}
    while len(texts) < count:
        texts.setdefault(make())
    return list(texts)


def formatted_cpfs(count, rng):
    """Distinct, valid, formatted CPFs."""
    def make():
        n = reference.complete_cpf("".join(rng.choices("0123456789", k=9)))
        return f"{n[:3]}.{n[3:6]}.{n[6:9]}-{n[9:]}"
    return distinct(count, make)


def alphanumeric_cnpjs(count, rng):
    """Distinct, valid, formatted alphanumeric CNPJs."""
    def make():
        n = reference.complete_cnpj("".join(rng.choices("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", k=12)))
        return f"{n[:2]}.{n[2:5]}.{n[5:8]}/{n[8:12]}-{n[12:]}"
    return distinct(count, make)


def mixed_cpfs(count, rng):
    """Distinct CPFs in the forms they come in: formatted, bare, spaced and
    labelled; four in five valid."""
    texts = {}  # in the order made, which is their order in memory, as a column read from a file
    while len(texts) < count:
        number = reference.complete_cpf("".join(rng.choices("0123456789", k=9)))
        if rng.random() >= 0.8:
            number = number[:-1] + str((int(number[-1]) + rng.randrange(1, 10)) % 10)
        forms = (f"{number[:3]}.{number[3:6]}.{number[6:9]}-{number[9:]}", number,
                 f"{number[:3]} {number[3:6]} {number[6:9]} {number[9:]}", f"CPF {number[:3]}.{number[3:6]}.{number[6:9]}-{number[9:]}")
        texts.setdefault(rng.choice(forms))
    return list(texts)


def mixed_cnpjs(count, rng):
    """Distinct alphanumeric and all-digit CNPJs, formatted and bare, in
    upper, lower and mixed case; four in five valid."""
    texts = {}
    alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    while len(texts) < count:
        base = "".join(rng.choices(alphabet if rng.random() < 0.5 else "0123456789", k=12))
        number = reference.complete_cnpj(base)
        if rng.random() >= 0.8:
            number = number[:-1] + str((int(number[-1]) + rng.randrange(1, 10)) % 10)
        case = rng.randrange(3)
        number = number.lower() if case == 1 else "".join(c.lower() if rng.random() < 0.5 else c for c in number) if case == 2 else number
        forms = (f"{number[:2]}.{number[2:5]}.{number[5:8]}/{number[8:12]}-{number[12:]}", number)
        texts.setdefault(rng.choice(forms))
    return list(texts)
