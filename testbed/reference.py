"""Plain reference model of every check, written from the rules, character by
character, with no shortcuts: the native checks are compared against it."""

import re
import string

DIGITS = string.digits
LETTERS = string.ascii_letters


def check_digit(values, weights):
    remainder = sum(v * w for v, w in zip(values, weights, strict=True)) % 11
    return 0 if remainder < 2 else 11 - remainder


def _reason(kept, base_length, first_weights, second_weights):
    """The first step the kept characters fail, or "valid"."""
    if len(kept) != base_length + 2:
        return "length"
    if len(set(kept)) == 1:
        return "repeated"
    values = [ord(c) - 48 for c in kept]
    d1 = check_digit(values[:base_length], first_weights)
    if kept[base_length] != chr(48 + d1):
        return "first check digit"
    d2 = check_digit(values[:base_length] + [d1], second_weights)
    if kept[base_length + 1] != chr(48 + d2):
        return "second check digit"
    return "valid"


CPF_FIRST = [10, 9, 8, 7, 6, 5, 4, 3, 2]
CPF_SECOND = [11, 10, 9, 8, 7, 6, 5, 4, 3, 2]
CNPJ_FIRST = [5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2]
CNPJ_SECOND = [6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2]


def normalize_cpf(text):
    return [c for c in text if c in DIGITS]


def normalize_cnpj(text):
    return [c.upper() for c in text if c in DIGITS or c in LETTERS]


def reason_cpf(text):
    return _reason(normalize_cpf(text), 9, CPF_FIRST, CPF_SECOND)


def reason_cnpj(text):
    return _reason(normalize_cnpj(text), 12, CNPJ_FIRST, CNPJ_SECOND)


def is_valid_cpf(text):
    return reason_cpf(text) == "valid"


def is_valid_cnpj(text):
    return reason_cnpj(text) == "valid"


def complete_cpf(base):
    """The valid CPF with these 9 base digits."""
    values = [ord(c) - 48 for c in base]
    d1 = check_digit(values, CPF_FIRST)
    return base + str(d1) + str(check_digit(values + [d1], CPF_SECOND))


def complete_cnpj(base):
    """The valid CNPJ with these 12 base characters (upper-case)."""
    values = [ord(c) - 48 for c in base.upper()]
    d1 = check_digit(values, CNPJ_FIRST)
    return base + str(d1) + str(check_digit(values + [d1], CNPJ_SECOND))


def _digits(text):
    return [ord(c) - 48 for c in text if c in DIGITS]


def _weighed(values, weights):
    return sum(v * w for v, w in zip(values, weights))


def reason_pis(text):
    """PIS/PASEP/NIT, and RENAVAM, whose rule is the same: 10 digits weighed
    3 2 9 8 7 6 5 4 3 2; the check digit is 11 less the remainder, 0 for 10
    and 11."""
    v = _digits(text)
    if len(v) != 11:
        return "length"
    d = 11 - _weighed(v[:10], [3, 2, 9, 8, 7, 6, 5, 4, 3, 2]) % 11
    return "valid" if v[10] == (0 if d >= 10 else d) else "check digit"


def reason_titulo(text):
    """The voter's title: sequence d1..d8, state code d9 d10 (01 to 28), the
    first check digit S1 = d1*2 + ... + d8*9 mod 11, the second
    (d9*7 + d10*8 + dv1*9) mod 11; 10 gives 0, and for states 01 and 02 a
    remainder of 0 gives 1."""
    v = _digits(text)
    if len(v) != 12:
        return "length"
    state = v[8] * 10 + v[9]
    if not 1 <= state <= 28:
        return "state code"

    def dv(total):
        r = total % 11
        if r == 10:
            return 0
        return 1 if r == 0 and state in (1, 2) else r

    dv1 = dv(sum(v[i] * (i + 2) for i in range(8)))
    if v[10] != dv1:
        return "first check digit"
    return "valid" if v[11] == dv(v[8] * 7 + v[9] * 8 + dv1 * 9) else "second check digit"


def reason_cnh(text):
    """CNH: dv1 is S1 = d1*9 + ... + d9*1 mod 11 (0 for 10); dv2 is
    S2 = d1*1 + ... + d9*9 mod 11, less 2 when S1 mod 11 was 10 (plus 11
    when negative), 0 for 10."""
    v = _digits(text)
    if len(v) != 11:
        return "length"
    r1 = sum(v[i] * (9 - i) for i in range(9)) % 11
    if v[9] != (0 if r1 >= 10 else r1):
        return "first check digit"
    x = sum(v[i] * (i + 1) for i in range(9)) % 11 - (2 if r1 == 10 else 0)
    if x < 0:
        x += 11
    return "valid" if v[10] == (0 if x >= 10 else x) else "second check digit"


def cns_of_pis(pis):
    """The definitive health card of an 11-digit PIS: S over weights 15 to 5,
    dv = 11 - S mod 11 (11 gives 0); PIS + 000 + dv, or where dv is 10,
    PIS + 001 + the dv of S + 2."""
    v = [ord(c) - 48 for c in pis]
    total = sum(x * w for x, w in zip(v, range(15, 4, -1)))
    dv = 11 - total % 11
    if dv == 11:
        dv = 0
    if dv == 10:
        dv = 11 - (total + 2) % 11
        return pis + "001" + str(dv)
    return pis + "000" + str(dv)


def reason_cns(text):
    """CNS: a definitive card (1 or 2) is its PIS's card; a provisional one (7,
    8 or 9) has a sum of weights 15 to 1 that is a multiple of 11; any other
    first digit is no card."""
    kept = "".join(c for c in text if c in DIGITS)
    if len(kept) != 15:
        return "length"
    if kept[0] in "12":
        return "valid" if cns_of_pis(kept[:11]) == kept else "check digit"
    if kept[0] in "789":
        return "valid" if sum((ord(c) - 48) * (15 - i) for i, c in enumerate(kept)) % 11 == 0 else "check digit"
    return "card kind"


def reason_certidao(text):
    """Certidão: dv1 the remainder of the 30 digits weighed (i + 1) mod 11
    (i from 1), dv2 of the 31 weighed i mod 11; 10 gives 1."""
    v = _digits(text)
    if len(v) != 32:
        return "length"

    def dv(values, shift):
        r = sum(x * ((i + shift) % 11) for i, x in enumerate(values, start=1)) % 11
        return 1 if r == 10 else r

    if v[30] != dv(v[:30], 1):
        return "first check digit"
    return "valid" if v[31] == dv(v[:31], 0) else "second check digit"


def reason_cnj(text):
    """The courts' number NNNNNNN-DD.AAAA.J.TR.OOOO: DD = 98 - (x * 100 mod 97),
    x the integer of the other 18 digits in order."""
    kept = "".join(c for c in text if c in DIGITS)
    if len(kept) != 20:
        return "length"
    x = int(kept[:7] + kept[9:])
    return "valid" if int(kept[7:9]) == 98 - x * 100 % 97 else "check digits"


# Cleaning, from its definitions: a valid text's kept characters, written
# in a pattern where each 0 is the next character and each * hides it.
FORMS = {
    "cpf": {"normalized": "0" * 11, "formatted": "000.000.000-00", "masked": "***.000.000-**"},
    "cnpj": {"normalized": "0" * 14, "formatted": "00.000.000/0000-00"},
    "pis": {"normalized": "0" * 11, "formatted": "000.00000.00-0"},
    "titulo": {"normalized": "0" * 12, "formatted": "0000 0000 0000"},
    "cnh": {"normalized": "0" * 11, "formatted": "0" * 11},
    "cns": {"normalized": "0" * 15, "formatted": "000 0000 0000 0000"},
    "renavam": {"normalized": "0" * 11, "formatted": "0" * 11},
    "certidao": {"normalized": "0" * 32, "formatted": "000000 00 00 0000 0 00000 000 0000000 00"},
    "cnj": {"normalized": "0" * 20, "formatted": "0000000-00.0000.0.00.0000"},
}
LENGTHS = {kind: len(forms["normalized"]) for kind, forms in FORMS.items()}
KEPT = {kind: normalize_cnpj if kind == "cnpj" else normalize_cpf for kind in FORMS}
REASONS = {"cpf": reason_cpf, "cnpj": reason_cnpj, "pis": reason_pis, "titulo": reason_titulo, "cnh": reason_cnh,
           "cns": reason_cns, "renavam": reason_pis, "certidao": reason_certidao, "cnj": reason_cnj}


def padded(kind, text):
    """The text left-padded with zeros, where it is ASCII digits alone and
    too few for the kind; else None."""
    if text and len(text) < LENGTHS[kind] and all(c in DIGITS for c in text):
        return text.rjust(LENGTHS[kind], "0")
    return None


def reason(kind, text, pad=False):
    found = REASONS[kind](text)
    if found != "valid" and pad and padded(kind, text) is not None and REASONS[kind](padded(kind, text)) == "valid":
        return "valid"
    return found


def written(kind, text, form, pad=False):
    """The form of a valid text, None for any other."""
    if text is None or reason(kind, text, pad) != "valid":
        return None
    kept = KEPT[kind](text)
    if REASONS[kind](text) != "valid":
        kept = list(padded(kind, text))
    out, at = [], 0
    for p in FORMS[kind][form]:
        if p in "0*":
            out.append(kept[at] if p == "0" else "*")
            at += 1
        else:
            out.append(p)
    return "".join(out)


def finding(kind, text):
    if text is None:
        return None
    places = sum(1 for c in text if c == "*" or c in (LETTERS + DIGITS if kind == "cnpj" else DIGITS))
    if "*" in text and places == LENGTHS[kind]:
        return "masked"
    if padded(kind, text) is not None and REASONS[kind](padded(kind, text)) == "valid":
        return "lost leading zeros"
    if re.fullmatch(r"[0-9]+\.0+|[0-9]+(\.[0-9]+)?[eE][+-]?[0-9]+", text, re.ASCII):
        return "number as text"
    return "none"


def either(text, pad=False):
    """(kind read, reason) for a CPF-or-CNPJ text: 14 digits and letters are a
    CNPJ, else 11 digits a CPF, else neither; padded, a CPF first."""
    if len(normalize_cnpj(text)) == 14:
        return "cnpj", reason_cnpj(text)
    if len(normalize_cpf(text)) == 11:
        return "cpf", reason_cpf(text)
    if pad:
        for kind in ("cpf", "cnpj"):
            if padded(kind, text) is not None and REASONS[kind](padded(kind, text)) == "valid":
                return kind, "valid"
    return None, "length"


def either_reason(text, pad=False):
    kind, found = either(text, pad)
    if kind is None:
        return "length"
    return f"valid {kind.upper()}" if found == "valid" else f"{kind.upper()} {found}"


def either_written(text, form, pad=False):
    if text is None:
        return None
    kind, found = either(text, pad)
    if found != "valid":
        return None
    return written(kind, text if reason(kind, text) == "valid" else padded(kind, text), form)
