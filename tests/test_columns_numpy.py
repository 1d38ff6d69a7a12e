"""numpy arrays of str, read in place: every element answered as the scalar
function answers its str, in a bool array of the same shape, whatever the
array's layout."""

import re

import pytest

import dakvolm_columns
from test_columns import FUNCTIONS, TEXTS, identifier_rows, random_texts

np = pytest.importorskip("numpy")

StringDType = np.dtypes.StringDType

ROWS = [t for t in TEXTS + random_texts(2000, 7) + identifier_rows(2000, 8) if t is not None]


def answered(scalar, array):
    """The scalar function's answer for each element's str, a missing one False."""
    flat = [False if isinstance(t, float) or t is None else scalar(str(t)) for t in array.ravel().tolist()]
    return np.array(flat, dtype=bool).reshape(array.shape)


LAYOUTS = {
    "<U": lambda rows: np.array(rows),
    # Widths of one and two 16-lane blocks, each element read past its end:
    # a formatted CPF's and CNPJ's, and the widest.
    "<U14": lambda rows: np.array([r for r in rows if len(r) <= 14]),
    "<U18": lambda rows: np.array([r for r in rows if len(r) <= 18]),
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
    if layout in ("<U14", "<U18"):
        assert array.dtype == np.dtype(layout)
    answers = columnar(array)
    assert type(answers) is np.ndarray and answers.dtype == np.bool_ and answers.shape == array.shape
    assert np.array_equal(answers, answered(scalar, array))


@pytest.mark.parametrize("na_object", [None, np.nan, "missing"], ids=["None", "nan", "a str sentinel"])
def test_a_missing_string_answers_false(na_object):
    array = np.array(["123.456.789-09", na_object, "12345678909", na_object],
                     dtype=StringDType(na_object=na_object))
    assert dakvolm_columns.validate_cpf_vorn(array).tolist() == [True, False, True, False]


@pytest.mark.parametrize("array", [np.array([], dtype="<U11"), np.empty((3, 0), dtype=StringDType()),
                                   np.array(["", ""], dtype="<U0")], ids=["empty", "empty 2-d", "<U0"])
def test_an_array_without_text_answers_each_element(array):
    answers = dakvolm_columns.validate_cnpj_vorn(array)
    assert answers.shape == array.shape and not answers.any()


def test_a_zero_dimensional_array_gives_one():
    answers = dakvolm_columns.validate_cpf_vorn(np.array("123.456.789-09"))
    assert type(answers) is np.ndarray and answers.shape == () and answers.item() is True


def beyond_unicode():
    array = np.array(["123.456.789-09", "12345678909"])
    array.view(np.uint32).reshape(2, -1)[1, 3] = 0x110000
    return array


@pytest.mark.parametrize("array, error, message, note", [
    (np.array(["123.456.789-09", "1\ud800"]), UnicodeEncodeError, "surrogates not allowed", "element 1"),
    (np.array([["1", "2"], ["3", "\udfff4"]]), UnicodeEncodeError, "surrogates not allowed", "element (1, 1)"),
    (beyond_unicode(), ValueError, "the numpy array holds U+110000, past the last code point, U+10FFFF",
     "element 1"),
], ids=["a lone surrogate", "one in a 2-d array", "past U+10FFFF"])
def test_a_code_point_that_is_no_character_raises_with_its_index(array, error, message, note):
    with pytest.raises(error, match=re.escape(message)) as caught:
        dakvolm_columns.validate_cpf_vorn(array)
    assert type(caught.value) is error and caught.value.__notes__ == ["while processing " + note]


@pytest.mark.parametrize("array, want", [
    (np.array(["123.456.789-09", None], dtype=object), [True, None]),
    (np.ma.masked_array(["123.456.789-09", "12345678909"], mask=[False, True]), TypeError),
    (np.array([12345678909]), TypeError),
], ids=["object", "masked", "int64"])
def test_other_arrays_are_read_as_sequences(array, want):
    if want is TypeError:
        with pytest.raises(TypeError, match="element 1 of the column is|element 0 of the column is"):
            dakvolm_columns.validate_cpf_vorn(array)
    else:
        assert dakvolm_columns.validate_cpf_vorn(array) == want
