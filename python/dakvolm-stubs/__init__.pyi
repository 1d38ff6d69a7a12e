"""Exact, fast validation of Brazilian CPF and alphanumeric CNPJ numbers."""

__all__ = ["validate_cnpj_vorn", "validate_cpf_vorn"]

def validate_cnpj_vorn(cnpj: str) -> bool:
    """Whether `cnpj` holds a valid CNPJ, alphanumeric or all-digit.

    What counts: the ASCII digits and ASCII letters of the text, wherever they
    stand, lower-case letters as upper-case; everything else (dots, slashes,
    dashes, spaces, accented, fullwidth and other look-alike characters such as
    the Kelvin sign U+212A) is dropped. The kept characters must be exactly 14,
    not all the same, and the last two must be the mod-11 check digits of the
    first twelve. A label written before the number counts as part of it, so
    "CNPJ 12.ABC.345/01DE-35" is False: strip labels first.

    >>> validate_cnpj_vorn("12.ABC.345/01DE-35"), validate_cnpj_vorn("12.abc.345/01de-36")
    (True, False)

    Raises TypeError for anything but one `str` argument (by position or as
    `cnpj=`), with a note "while processing 'cnpj'" when the argument is not a
    `str`; a `str` with a lone surrogate raises UnicodeEncodeError with the
    same note. None is not a `str`: skip missing values.
    """

def validate_cpf_vorn(cpf: str) -> bool:
    """Whether `cpf` holds a valid CPF.

    What counts: the ASCII digits of the text, wherever they stand; everything
    else (dots, dashes, spaces, letters, digits of other scripts) is dropped.
    The kept digits must be exactly 11, not all the same, and the last two must
    be the mod-11 check digits of the first nine.

    >>> validate_cpf_vorn("123.456.789-09"), validate_cpf_vorn("111.111.111-11")
    (True, False)

    Raises TypeError for anything but one `str` argument (by position or as
    `cpf=`), with a note "while processing 'cpf'" when the argument is not a
    `str`; a `str` with a lone surrogate raises UnicodeEncodeError with the
    same note. None is not a `str`: skip missing values.
    """
