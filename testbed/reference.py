"""Plain reference model of both checks, written from the rules, character by
character, with no shortcuts: the native checks are compared against it."""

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
