"""Plain reference model of both checks, written from the rules, character by
character, with no shortcuts: the native checks are compared against it."""

import string

DIGITS = string.digits
LETTERS = string.ascii_letters


def check_digit(values, weights):
    remainder = sum(v * w for v, w in zip(values, weights, strict=True)) % 11
    return 0 if remainder < 2 else 11 - remainder


def _is_valid(kept, base_length, first_weights, second_weights):
    if len(kept) != base_length + 2 or len(set(kept)) == 1:
        return False
    values = [ord(c) - 48 for c in kept]
    d1 = check_digit(values[:base_length], first_weights)
    if kept[base_length] != chr(48 + d1):
        return False
    d2 = check_digit(values[:base_length] + [d1], second_weights)
    return kept[base_length + 1] == chr(48 + d2)


CPF_FIRST = [10, 9, 8, 7, 6, 5, 4, 3, 2]
CPF_SECOND = [11, 10, 9, 8, 7, 6, 5, 4, 3, 2]
CNPJ_FIRST = [5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2]
CNPJ_SECOND = [6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2]


def normalize_cpf(text):
    return [c for c in text if c in DIGITS]


def normalize_cnpj(text):
    return [c.upper() for c in text if c in DIGITS or c in LETTERS]


def is_valid_cpf(text):
    return _is_valid(normalize_cpf(text), 9, CPF_FIRST, CPF_SECOND)


def is_valid_cnpj(text):
    return _is_valid(normalize_cnpj(text), 12, CNPJ_FIRST, CNPJ_SECOND)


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
