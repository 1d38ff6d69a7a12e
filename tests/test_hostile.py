import pytest

from dakvolm import validate_cnpj_vorn, validate_cpf_vorn


class Hostile(str):
    """A str whose every Python-level hook fails: none may be consulted."""

    def _refuse(self, *args):
        raise AssertionError("consulted")

    __str__ = __repr__ = __eq__ = __hash__ = __len__ = __iter__ = __getitem__ = __format__ = _refuse


@pytest.mark.parametrize("text, expected", [
    # each internal width of a str: 1 byte (non-ASCII Latin-1), 2 bytes, 4 bytes
    ("CPF nº 123.456.789-09", True),
    ("CPF € 123.456.789-09", True),
    ("CPF 😀 123.456.789-09", True),
    ("\x00" * 3 + "😀".join("12345678909"), True),
    (Hostile("123.456.789-09"), True),
    (Hostile("123.456.789-00"), False),
], ids=["latin-1", "two-byte", "four-byte", "four-byte between digits", "hostile subclass", "hostile, invalid"])
def test_any_str_is_read_by_its_stored_characters(text, expected):
    assert validate_cpf_vorn(text) is expected


class HostileName(Hostile):
    __hash__ = str.__hash__  # the caller's dict needs it; the binding must not


def test_a_hostile_keyword_name_is_matched_by_its_bytes():
    assert validate_cnpj_vorn(**{HostileName("cnpj"): "12.ABC.345/01DE-35"}) is True


@pytest.mark.parametrize("qualname, shown", [
    ("Fake.Name", "Fake.Name"),
    ("\udc80", "\ufffd\ufffd\ufffd"),
], ids=["a set qualified name", "a surrogate in the name"])
def test_a_type_name_is_shown_as_stored(qualname, shown):
    odd = type("Odd", (), {"__qualname__": qualname})
    with pytest.raises(TypeError) as caught:
        validate_cpf_vorn(odd())
    assert str(caught.value) == f"'{shown}' object is not an instance of 'str'"


def test_a_gibibyte_is_answered_without_growing_memory(run_python):
    code, out, err = run_python("""
        import resource
        from dakvolm import validate_cnpj_vorn, validate_cpf_vorn
        digits = "1" * 2**30
        around = "-" * (2**29) + "12.ABC.345/01DE-35" + "-" * (2**29)
        before = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
        answers = validate_cpf_vorn(digits), validate_cnpj_vorn(digits), validate_cnpj_vorn(around)
        grown = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss - before
        print(*answers, grown < 1024)
    """, timeout=120)
    assert (code, out.split()) == (0, ["False", "False", "True", "True"]), err
