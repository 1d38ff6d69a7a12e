"""numpy arrays of str, read in place: every element answered as the scalar
function answers its str, in a bool array of the same shape, whatever the
array's layout."""

import re

import pytest

import dakvolm
import dakvolm_columns
from testbed.rows import TEXTS, identifier_rows, random_texts

np = pytest.importorskip("numpy")

StringDType = np.dtypes.StringDType

FUNCTIONS = {
    "cpf": (dakvolm_columns.validate_cpf_vorn, dakvolm.validate_cpf_vorn),
    "cnpj": (dakvolm_columns.validate_cnpj_vorn, dakvolm.validate_cnpj_vorn),
}

ROWS = [t for t in TEXTS + random_texts(2000, 7) + identifier_rows(2000, 8) if t is not None]


def answered(scalar, array):
    """The scalar function's answer for each element's str, a missing one False."""
    flat = [False if isinstance(t, float) or t is None else scalar(str(t)) for t in array.ravel().tolist()]
    return np.array(flat, dtype=bool).reshape(array.shape)


LAYOUTS = {
    "<U": lambda rows: np.array(rows),
    # Elements narrowed in registers, four code points a word, each read to
    # the end of its last word: a bare CPF's width, one of whole words, a
    # formatted CPF's and CNPJ's, and the widest, side by side and strided.
    **{f"<U{w}": lambda rows, w=w: np.array([r for r in rows if len(r) <= w], dtype=f"<U{w}")
       for w in (11, 14, 16, 18, 32)},
    "<U32, every other": lambda rows: np.array([r for r in rows if len(r) <= 32])[::2],
    "<U wider than its rows": lambda rows: np.array(rows, dtype="<U200"),
    ">U": lambda rows: np.array(rows).astype(np.array(rows).dtype.newbyteorder(">")),
    "2-d": lambda rows: np.array(rows[: len(rows) // 6 * 6]).reshape(-1, 6),
    "transposed": lambda rows: np.array(rows[: len(rows) // 6 * 6]).reshape(-1, 6).T,
    "<U14, every third, backwards": lambda rows: np.array([r for r in rows if len(r) <= 14])[::-3],
    "StringDType": lambda rows: np.array(rows, dtype=StringDType()),
    "StringDType, strided": lambda rows: np.array(rows, dtype=StringDType())[1::2],
}


@pytest.mark.parametrize("layout", LAYOUTS)
@pytest.mark.parametrize("kind", FUNCTIONS)
def test_every_element_gets_the_scalar_answer_in_a_bool_array_of_its_shape(kind, layout):
    columnar, scalar = FUNCTIONS[kind]
    array = LAYOUTS[layout](ROWS)
    answers = columnar(array)
    assert type(answers) is np.ndarray and answers.dtype == np.bool_ and answers.shape == array.shape
    assert np.array_equal(answers, answered(scalar, array))


@pytest.mark.parametrize("na_object", [None, np.nan, "missing"], ids=["None", "nan", "a str sentinel"])
def test_a_missing_string_answers_false(na_object):
    # Enough for groups of rows, a missing one in each.
    array = np.array(["123.456.789-09", na_object, "12345678909", na_object] * 10,
                     dtype=StringDType(na_object=na_object))
    assert dakvolm_columns.validate_cpf_vorn(array).tolist() == [True, False, True, False] * 10


@pytest.mark.parametrize("array", [np.array([], dtype="<U11"), np.empty((3, 0), dtype=StringDType()),
                                   np.array(["", ""], dtype="<U0")], ids=["empty", "empty 2-d", "<U0"])
def test_an_array_without_text_answers_each_element(array):
    answers = dakvolm_columns.validate_cnpj_vorn(array)
    assert answers.shape == array.shape and not answers.any()


def test_a_zero_dimensional_array_gives_one():
    answers = dakvolm_columns.validate_cpf_vorn(np.array("123.456.789-09"))
    assert type(answers) is np.ndarray and answers.shape == () and answers.item() is True


def beyond_unicode(code_point, count=2, at=1):
    # Row `at` of `count`, enough for groups of elements where it is more
    # than 8, all others valid CPFs.
    array = np.array(["123.456.789-09", "12345678909"] * (count // 2))
    array.view(np.uint32).reshape(count, -1)[at, 3] = code_point
    return array


@pytest.mark.parametrize("array, error, message, note", [
    (np.array(["123.456.789-09", "1\ud800"]), UnicodeEncodeError, "surrogates not allowed", "element 1"),
    (np.array([["1", "2"], ["3", "\udfff4"]]), UnicodeEncodeError, "surrogates not allowed", "element (1, 1)"),
    (np.array(["123.456.789-09"] * 13 + ["1\ud800"] + ["123.456.789-09"] * 10), UnicodeEncodeError,
     "surrogates not allowed", "element 13"),
    (beyond_unicode(0x110000), ValueError, "the numpy array holds U+110000, past the last code point, U+10FFFF",
     "element 1"),
    (beyond_unicode(0xFFFFFFFF, count=24, at=11), ValueError,
     "the numpy array holds U+FFFFFFFF, past the last code point, U+10FFFF", "element 11"),
], ids=["a lone surrogate", "one in a 2-d array", "one in a group", "past U+10FFFF",
        "past U+7FFFFFFF, in a group"])
def test_a_code_point_that_is_no_character_raises_with_its_index(array, error, message, note):
    with pytest.raises(error, match=re.escape(message)) as caught:
        dakvolm_columns.validate_cpf_vorn(array)
    assert type(caught.value) is error and caught.value.__notes__ == ["while processing " + note]


def test_an_object_array_is_read_as_a_sequence():
    array = np.array(["123.456.789-09", None], dtype=object)
    assert dakvolm_columns.validate_cpf_vorn(array) == [True, None]


NUMBERS = ": numbers lose the leading zeros of an identifier, so read the column as text (in numpy, dtype=str)"


@pytest.mark.parametrize("array, got", [
    (np.arange(1_000_000, dtype=np.int64), "int64" + NUMBERS),
    (np.array([1.5], dtype=np.float32), "float32" + NUMBERS),
    (np.array([[True]]), "bool"),
    (np.array(["2026-12-19"], dtype="datetime64[D]"), "datetime64[D]"),
    (np.array([b"12345678909"]), "|S11: bytes are not text, so decode them first (numpy.strings.decode(array))"),
    (np.zeros(2, dtype=[("cpf", "<U14")]), "[('cpf', '<U14')], which is what a structured array gives: pass one "
                                           "of its fields"),
], ids=["int64", "float32", "bool", "dates", "bytes", "structured"])
def test_an_array_of_anything_but_text_is_refused_from_its_dtype(array, got):
    tracemalloc = pytest.importorskip("tracemalloc")
    tracemalloc.start()
    try:
        with pytest.raises(TypeError) as caught:
            dakvolm_columns.validate_cpf_vorn(array)
        # No element was boxed: a million ints as objects take tens of MB.
        assert tracemalloc.get_traced_memory()[1] < 1 << 20
    finally:
        tracemalloc.stop()
    assert str(caught.value) == 'expected a numpy array of str (dtype "<U" or StringDType); got a numpy array of ' + got


@pytest.mark.parametrize("array", [
    np.ma.masked_array(["123.456.789-09", "12345678909"], mask=[False, True]),
    np.ma.masked_array([12345678909]),
], ids=["of str", "of int64"])
def test_a_masked_array_is_refused_with_what_to_pass_instead(array):
    with pytest.raises(TypeError, match=r"^numpy masked arrays are not read, since a masked element would be read "
                                        r"by the value it hides: pass the column through Arrow instead"):
        dakvolm_columns.validate_cpf_vorn(array)


# Elements that end where an unreadable page starts, as numpy may lay them
# out: two, two pages apart (numpy reads both), and sixteen side by side,
# two groups, whose last words reach past their end (the last group is then
# read an element at a time).
PAGE_EDGES = {
    "two pages apart": 'as_strided(raw[page - 4 * width:page].view(f"<U{width}"), shape=(2,), strides=(2 * page,))',
    "side by side": 'raw[page - 16 * 4 * width:page].view(f"<U{width}")',
}


@pytest.mark.parametrize("width", [1, 5, 11, 14, 16, 18, 31, 32])
@pytest.mark.parametrize("layout", PAGE_EDGES)
def test_an_element_is_read_no_further_than_elements_lie(run_python, layout, width):
    status, out, err = run_python(f"""
        import ctypes, mmap
        import numpy as np
        from numpy.lib.stride_tricks import as_strided
        import dakvolm_columns
        page, width = mmap.PAGESIZE, {width}
        memory = mmap.mmap(-1, 3 * page)
        base = ctypes.addressof(ctypes.c_char.from_buffer(memory))
        assert ctypes.CDLL(None).mprotect(ctypes.c_void_p(base + page), page, 0) == 0
        raw = np.frombuffer(memory, dtype=np.uint8)
        texts = {PAGE_EDGES[layout]}
        texts[:] = ["111.444.777-35"[:width]] * len(texts)
        print(len(texts), sum(dakvolm_columns.validate_cpf_vorn(texts).tolist()))
        del texts, raw
    """)
    assert (status, err) == (0, "")
    count = 2 if layout == "two pages apart" else 16
    assert out == f"{count} {count if width >= 14 else 0}\n"
