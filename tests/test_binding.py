import pytest

import dakvolm

FUNCTIONS = [("validate_cpf_vorn", "cpf"), ("validate_cnpj_vorn", "cnpj")]


class Outer:
    class Inner:
        pass


class HostileStr(str):
    def __str__(self):
        return "12.ABC.345/01DE-35"


# (arguments, keywords) with the parameter written as P, the exception type,
# the message with {f} for the function and {p} for the parameter, and
# whether the conversion note is expected.
FAILURES = {
    # binding: exact messages, no note
    "no argument": ((), {}, TypeError, "{f}() missing 1 required positional argument: '{p}'", False),
    "two positionals": (("1", "2"), {}, TypeError, "{f}() takes 1 positional arguments but 2 were given", False),
    "three positionals and a stray keyword": (
        ("1", "2", "3"), {"foo": 1}, TypeError, "{f}() takes 1 positional arguments but 3 were given", False),
    "a stray keyword alone": ((), {"foo": 1}, TypeError, "{f}() got an unexpected keyword argument 'foo'", False),
    "a stray keyword beside the parameter": (
        ("1",), {"foo": 1}, TypeError, "{f}() got an unexpected keyword argument 'foo'", False),
    "a stray keyword after the parameter keyword": (
        (), {"P": "1", "foo": 1}, TypeError, "{f}() got an unexpected keyword argument 'foo'", False),
    "the parameter upper-cased": ((), {"P_UPPER": "1"}, TypeError,
                                  "{f}() got an unexpected keyword argument '{P}'", False),
    "a keyword with a lone surrogate": (
        (), {"\udc80x": "1"}, TypeError, "{f}() got an unexpected keyword argument '\ufffd\ufffd\ufffdx'", False),
    "the parameter twice": (("1",), {"P": "2"}, TypeError, "{f}() got multiple values for argument '{p}'", False),
    # conversion: the type's qualified name, and the note
    "an int": ((1,), {}, TypeError, "'int' object is not an instance of 'str'", True),
    "a bool": ((True,), {}, TypeError, "'bool' object is not an instance of 'str'", True),
    "bytes": ((b"12345678909",), {}, TypeError, "'bytes' object is not an instance of 'str'", True),
    "None": ((None,), {}, TypeError, "'None' is not an instance of 'str'", True),
    "None by keyword": ((), {"P": None}, TypeError, "'None' is not an instance of 'str'", True),
    "a nested class": ((Outer.Inner(),), {}, TypeError, "'Outer.Inner' object is not an instance of 'str'", True),
    "a lone surrogate": (("123\ud800",), {}, UnicodeEncodeError,
                         "'utf-8' codec can't encode character '\\ud800' in position 3: surrogates not allowed", True),
}


@pytest.mark.parametrize("name, parameter", FUNCTIONS)
@pytest.mark.parametrize("case", list(FAILURES), ids=str)
def test_failures_raise_the_exact_error(name, parameter, case):
    args, keywords, error, message, noted = FAILURES[case]
    keywords = {{"P": parameter, "P_UPPER": parameter.upper()}.get(k, k): v for k, v in keywords.items()}
    with pytest.raises(error) as caught:
        getattr(dakvolm, name)(*args, **keywords)
    assert str(caught.value) == message.format(f=name, p=parameter, P=parameter.upper())
    assert getattr(caught.value, "__notes__", None) == ([f"while processing '{parameter}'"] if noted else None)
    # Nothing lingers: the next call answers normally.
    assert getattr(dakvolm, name)("") is False


def test_keywords_are_matched_per_function():
    with pytest.raises(TypeError, match=r"^validate_cnpj_vorn\(\) got an unexpected keyword argument 'cpf'$"):
        dakvolm.validate_cnpj_vorn(cpf="12345678909")


def test_a_keyword_whose_str_fails_is_shown_as_unprintable(monkeypatch):
    class Name(str):
        def __str__(self):
            raise RuntimeError("no str")

    hooked = []
    monkeypatch.setattr("sys.unraisablehook", hooked.append)
    with pytest.raises(TypeError) as caught:
        dakvolm.validate_cpf_vorn(**{Name("foo"): 1})
    assert str(caught.value) == "validate_cpf_vorn() got an unexpected keyword argument '<unprintable Name object>'"
    assert [type(h.exc_value) for h in hooked] == [RuntimeError]


@pytest.mark.parametrize("call", [
    lambda f, p: f("123.456.789-09"),
    lambda f, p: f(**{p: "123.456.789-09"}),
    lambda f, p: f("123.456.789-09", **{}),
], ids=["positional", "keyword", "empty keyword mapping"])
def test_call_forms_bind(call):
    assert call(dakvolm.validate_cpf_vorn, "cpf") is True


def test_str_subclasses_are_read_by_their_stored_characters():
    assert dakvolm.validate_cpf_vorn(HostileStr("123.456.789-09")) is True
    assert dakvolm.validate_cnpj_vorn(HostileStr("not a number")) is False


def test_nul_and_multibyte_characters_reach_the_check_in_place():
    assert dakvolm.validate_cpf_vorn("\x00123\x00456\u00e9789\U0001f60009\x00") is True
    assert dakvolm.validate_cnpj_vorn("12\x00ABC\u00e9345\U0001f60001DE35\x00") is True
