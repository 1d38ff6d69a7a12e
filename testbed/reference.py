"""Plain reference model of both checks, written from the rules, character by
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


# Cleaning, from its definitions: a valid text's kept characters, written
# in a pattern where each 0 is the next character and each * hides it.
FORMS = {
    "cpf": {"normalized": "0" * 11, "formatted": "000.000.000-00", "masked": "***.000.000-**"},
    "cnpj": {"normalized": "0" * 14, "formatted": "00.000.000/0000-00"},
}
LENGTHS = {"cpf": 11, "cnpj": 14}
KEPT = {"cpf": normalize_cpf, "cnpj": normalize_cnpj}
REASONS = {"cpf": reason_cpf, "cnpj": reason_cnpj}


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
