"""The reasons: for every row, the first step of the check that it fails, on
every path and level, in the caller's own kind of container, "valid" exactly
where the validator answers True."""

import pytest

import dakvolm_columns
from testbed import reference
from arrow_structs import ArrayProducer, strings
from bad_columns import BAD_COLUMNS
from testbed.rows import TEXTS, arrow_layouts, identifier_rows, random_texts

pa = pytest.importorskip("pyarrow")
LAYOUTS = arrow_layouts()
np = pytest.importorskip("numpy")

REASONS = ("valid", "length", "repeated", "first check digit", "second check digit")
KINDS = {
    "cpf": (dakvolm_columns.explain_cpf_vorn, dakvolm_columns.validate_cpf_vorn, reference.reason_cpf),
    "cnpj": (dakvolm_columns.explain_cnpj_vorn, dakvolm_columns.validate_cnpj_vorn, reference.reason_cnpj),
}

# Each reason, where the steps meet: a count one off either way, a repeat
# that passes the check digits, a letter where a check digit stands.
STEPS = {
    "cpf": [
        ("123.456.789-09", "valid"), ("CPF: 123.456.789-09", "valid"), ("123.456.789-0", "length"),
        ("123.456.789-09 1", "length"), ("", "length"), ("１２３.４５６.７８９-０９", "length"),
        ("111.111.111-11", "repeated"), ("000.000.000-00", "repeated"), ("123.456.789-19", "first check digit"),
        ("123.456.789-00", "second check digit"), ("000.000.001-91", "valid"),
    ],
    "cnpj": [
        ("12.ABC.345/01DE-35", "valid"), ("12.abc.345/01de-35", "valid"), ("CNPJ 12.ABC.345/01DE-35", "length"),
        ("12ABC34501DE3", "length"), ("12ABC34501DE355", "length"), ("00.000.000/0000-00", "repeated"),
        ("aaaaaaaaaaaaaa", "repeated"), ("12.ABC.345/01DE-45", "first check digit"),
        ("12ABC34501DEI5", "first check digit"), ("12.ABC.345/01DE-36", "second check digit"),
        ("12ABC34501DE3A", "second check digit"),
    ],
}


def rows():
    return TEXTS + random_texts(2000, 21) + identifier_rows(2000, 22)


def wanted(kind, texts):
    return [None if t is None else KINDS[kind][2](t) for t in texts]


@pytest.mark.parametrize("kind", KINDS)
def test_each_reason_is_the_first_step_the_text_fails(kind):
    texts = [text for text, _ in STEPS[kind]]
    assert [KINDS[kind][2](t) for t in texts] == [reason for _, reason in STEPS[kind]]
    assert KINDS[kind][0](texts) == [reason for _, reason in STEPS[kind]]


@pytest.mark.parametrize("layout", LAYOUTS)
@pytest.mark.parametrize("kind", KINDS)
def test_every_arrow_layout_gives_a_dictionary_of_the_five(layout, kind):
    texts = rows()
    column = LAYOUTS[layout](texts)
    if layout == "no validity bitmap":
        texts = [t or "" for t in texts]
    reasons = KINDS[kind][0](column)
    assert reasons.type == pa.dictionary(pa.int8(), pa.string())
    assert reasons.dictionary.to_pylist() == list(REASONS)
    assert reasons.to_pylist() == wanted(kind, texts)


def test_a_chunked_array_keeps_its_chunks_and_a_dictionary_its_missing_values():
    chunks = [rows()[:n] for n in (100, 0, 7)]
    reasons = dakvolm_columns.explain_cpf_vorn(pa.chunked_array(chunks, pa.string()))
    assert [len(c) for c in reasons.chunks] == [100, 0, 7]
    assert reasons.to_pylist() == wanted("cpf", sum(chunks, []))
    column = pa.DictionaryArray.from_arrays(pa.array([0, 1, None, 2], pa.int8()),
                                            pa.array(["123.456.789-09", None, "1"]))
    assert dakvolm_columns.explain_cpf_vorn(column).to_pylist() == ["valid", None, None, "length"]


def test_a_polars_series_gives_an_enum_of_the_five_with_its_name():
    pl = pytest.importorskip("polars")
    texts = rows()
    reasons = dakvolm_columns.explain_cnpj_vorn(pl.Series("cnpj", texts))
    assert reasons.name == "cnpj" and reasons.dtype == pl.Enum(REASONS)
    assert reasons.to_list() == wanted("cnpj", texts)


@pytest.mark.parametrize("dtype", [object, "string[pyarrow]"])
def test_a_pandas_series_gives_categories_of_the_five_with_its_index_and_name(dtype):
    pd = pytest.importorskip("pandas")
    texts = rows()
    series = pd.Series(texts, index=range(10, 10 + len(texts)), name="cpf", dtype=dtype)
    reasons = dakvolm_columns.explain_cpf_vorn(series)
    assert reasons.dtype == "category" and list(reasons.cat.categories) == list(REASONS)
    assert reasons.name == "cpf" and reasons.index.equals(series.index)
    assert [None if pd.isna(r) else r for r in reasons] == wanted("cpf", texts)


@pytest.mark.parametrize("dtype, missing", [
    pytest.param(None, None, id="<U"),
    pytest.param(np.dtypes.StringDType(), "", id="StringDType"),
    pytest.param(np.dtypes.StringDType(na_object=None), None, id="StringDType with None missing"),
])
def test_a_numpy_array_gives_stringdtype_of_its_shape(dtype, missing):
    texts = [t for t in rows() if t is not None][:2400] + [None] * 600
    source = [missing if t is None else t for t in texts] if dtype is not None else [t or "" for t in texts]
    column = np.array(source, dtype=dtype).reshape(30, 100)
    reasons = dakvolm_columns.explain_cpf_vorn(column)
    assert reasons.shape == (30, 100)
    assert reasons.dtype == (dtype if missing is None and dtype is not None else np.dtypes.StringDType())
    assert reasons.ravel().tolist() == wanted("cpf", source)


@pytest.mark.parametrize("column", [rows(), tuple(rows())], ids=["list", "tuple"])
def test_a_sequence_gives_a_list(column):
    assert dakvolm_columns.explain_cnpj_vorn(column) == wanted("cnpj", list(column))


def test_any_other_producer_gets_a_reason_column_that_arrow_consumers_take():
    producer = ArrayProducer(b"u", {"length": 2, "buffers": strings([b"123.456.789-09", b"1"])})
    reasons = dakvolm_columns.explain_cpf_vorn(producer)
    assert type(reasons) is dakvolm_columns.ReasonColumn and len(reasons) == 2
    assert pa.array(reasons).to_pylist() == ["valid", "length"]
    assert pa.chunked_array(reasons).to_pylist() == ["valid", "length"]
    # REASONS holds every identifier's reasons: the CPF's five first.
    assert dakvolm_columns.REASONS[:5] == REASONS and len(dakvolm_columns.REASONS) == 9


@pytest.fixture(scope="module")
def million():
    """A million rows as columns of identifiers have them (about one in five
    invalid, a few placeholders of one digit), a tenth missing."""
    texts = identifier_rows(200_000, 23) * 5
    return [None if i % 10 == 3 else "00.000.000/0000-00" if i % 997 == 1 else t for i, t in enumerate(texts)]


def paths():
    pl = pytest.importorskip("polars")
    pd = pytest.importorskip("pandas")
    as_list = lambda answers: answers.to_pylist()
    return {
        "pyarrow": (lambda t: pa.array(t), as_list),
        "utf8_view": (lambda t: pa.array(t, pa.string_view()), as_list),
        "polars": (lambda t: pl.Series(t), lambda answers: answers.to_list()),
        "pandas": (lambda t: pd.Series(t), lambda answers: [None if pd.isna(a) else a for a in answers]),
        "numpy StringDType": (lambda t: np.array(t, dtype=np.dtypes.StringDType(na_object=None)),
                              lambda answers: answers.tolist()),
        "numpy <U": (lambda t: np.array([text or "" for text in t]), lambda answers: answers.tolist()),
        "list": (lambda t: t, lambda answers: answers),
    }


@pytest.mark.parametrize("path", ["pyarrow", "utf8_view", "polars", "pandas", "numpy StringDType", "numpy <U", "list"])
@pytest.mark.parametrize("kind", KINDS)
def test_a_million_rows_are_valid_exactly_where_the_validator_says_so(million, kind, path):
    make, listed = paths()[path]
    explain, validate, _ = KINDS[kind]
    column = make(million)
    answers, reasons = listed(validate(column)), listed(explain(column))
    # numpy's bool answers have no missing value: a missing row answers False.
    if path == "numpy StringDType":
        answers = [None if t is None else a for t, a in zip(million, answers)]
    if path == "numpy <U":
        reasons = [None if t is None else r for t, r in zip(million, reasons)]
        answers = [None if t is None else a for t, a in zip(million, answers)]
    assert [None if r is None else r == "valid" for r in reasons] == answers
    assert set(reasons) - {None} == set(REASONS)


@pytest.mark.parametrize("layout", ["utf8", "large_utf8", "utf8_view", "sliced"])
@pytest.mark.parametrize("kind", KINDS)
def test_every_level_scans_the_reasons_of_the_reference(level, kind, layout):
    texts = [None if i % 37 == 5 else t for i, t in enumerate(rows())]
    assert level.probe.explain_scan(kind, level, LAYOUTS[layout](texts), 1)[0] == wanted(kind, texts)


@pytest.mark.parametrize("column, error, message", [p for p in BAD_COLUMNS if p.id != "one str"])
def test_a_bad_column_is_refused_as_the_validator_refuses_it(column, error, message):
    with pytest.raises(error) as caught:
        dakvolm_columns.explain_cpf_vorn(column)
    assert type(caught.value) is error and str(caught.value) == message


def test_one_str_is_told_to_pass_a_list():
    with pytest.raises(TypeError, match=r"got 'str' \(for one text, pass a list of it: "
                                        r"explain_cnpj_vorn\(\[text\]\)\[0\]\)$"):
        dakvolm_columns.explain_cnpj_vorn("12.ABC.345/01DE-35")
