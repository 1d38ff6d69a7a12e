"""The table of cases: texts and whether each holds a valid CPF or CNPJ,
grouped by what they try."""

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
