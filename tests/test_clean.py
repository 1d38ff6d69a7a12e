"""The cleaning functions of dakvolm_columns: each valid row's normalized,
formatted and masked form, the findings, pad zeros, the CPF-or-CNPJ kind and
generate, against a reference written from their definitions, in every
container."""

import random

import pytest

import dakvolm_columns as dc
from testbed import reference
from testbed.rows import TEXTS, arrow_layouts, identifier_rows, random_texts

# The shapes cleaning meets besides the checks' own: masked, written by a
# float, padded by nobody, labelled, in lower case.
CLEANING = [
    "***.456.789-**", "**.***.***/0001-**", "***456789**", "5681552977.0", "56815529770.00", "1.23457E+10",
    "5.681552977e+09", "1e5", "12.", ".0", "5681552977", "191", "00191", "5681552977 ", "CPF 123.456.789-09",
    "12.abc.345/01de-35", "1234567890123", "123456789012345", "-1", "12345678909.0", "0", "000000000000000",
]
TABLE = TEXTS + CLEANING

# Each kind's functions of a text, with their reference, by name.
TEXT_OPERATIONS = [(kind, form) for kind in ("cpf", "cnpj") for form in reference.FORMS[kind]]
VERBS = {"normalized": "normalize", "formatted": "format", "masked": "mask"}


def function(verb, kind):
    return getattr(dc, f"{verb}_{kind}_vorn")


def mixed_rows(count, seed):
    """Rows of both kinds in their forms and edits, the checks' noise, and
    the cleaning shapes, with lost zeros and floats' writings of them."""
    rng = random.Random(seed)
    numbers = identifier_rows(count // 2, seed)
    rows = numbers + random_texts(count // 4, seed)
    while len(rows) < count:
        number = rng.choice(numbers)
        digits = "".join(c for c in number if c.isdigit())
        rows.append(rng.choice([digits.lstrip("0") or "0", digits[rng.randrange(1, 4):], digits + ".0",
                                "***" + digits[3:9] + "**", rng.choice(CLEANING)]))
    rng.shuffle(rows)
    return rows


@pytest.mark.parametrize("pad", [False, True])
@pytest.mark.parametrize("kind, form", TEXT_OPERATIONS)
def test_each_form_is_the_references(kind, form, pad):
    rows = TABLE + mixed_rows(20_000, 7)
    assert function(VERBS[form], kind)(rows, pad_zeros=pad) == [reference.written(kind, t, form, pad) for t in rows]


@pytest.mark.parametrize("kind", ["cpf", "cnpj"])
def test_findings_and_padded_checks_are_the_references(kind):
    rows = TABLE + mixed_rows(20_000, 8)
    assert function("findings", kind)(rows) == [reference.finding(kind, t) for t in rows]
    for pad in (False, True):
        assert function("explain", kind)(rows, pad_zeros=pad) == [
            None if t is None else reference.reason(kind, t, pad) for t in rows]
        assert function("validate", kind)(rows, pad_zeros=pad) == [
            None if t is None else reference.reason(kind, t, pad) == "valid" for t in rows]


@pytest.mark.parametrize("pad", [False, True])
def test_a_cpf_or_cnpj_column_reads_each_row_by_its_shape(pad):
    rows = TABLE + mixed_rows(20_000, 9)
    assert dc.explain_cpf_or_cnpj_vorn(rows, pad_zeros=pad) == [
        None if t is None else reference.either_reason(t, pad) for t in rows]
    assert dc.validate_cpf_or_cnpj_vorn(rows, pad_zeros=pad) == [
        None if t is None else reference.either_reason(t, pad).startswith("valid") for t in rows]
    for form in ("normalized", "formatted"):
        assert function(VERBS[form], "cpf_or_cnpj")(rows, pad_zeros=pad) == [
            reference.either_written(t, form, pad) for t in rows]


def test_one_text_has_one_reading():
    # Digits and letters that make a CNPJ are a CNPJ, whatever the CPF check says of their digits.
    assert dc.explain_cpf_or_cnpj_vorn(["CPF 123.456.789-09", "123.456.789-09", "191", "12.ABC.345/01DE-35"],
                                       pad_zeros=True) == [
        "CNPJ first check digit", "valid CPF", "valid CPF", "valid CNPJ"]
    # Too few digits for either: a CPF where padding makes one, else a CNPJ.
    assert dc.format_cpf_or_cnpj_vorn(["191", "1122233300000"], pad_zeros=True) == [
        "000.000.001-91", "01.122.233/3000-00"]


def test_a_million_mixed_rows_clean_as_their_list_does():
    pa = pytest.importorskip("pyarrow")
    rows = mixed_rows(1_000_000, 10)
    column = pa.array(rows, pa.string())
    for verb, kind in [("normalize", "cpf"), ("format", "cnpj"), ("mask", "cpf"), ("format", "cpf_or_cnpj")]:
        assert function(verb, kind)(column, pad_zeros=True).to_pylist() == function(verb, kind)(rows, pad_zeros=True)
    assert dc.findings_cnpj_vorn(column).to_pylist() == dc.findings_cnpj_vorn(rows)
    assert dc.explain_cpf_or_cnpj_vorn(column).to_pylist() == dc.explain_cpf_or_cnpj_vorn(rows)


@pytest.mark.parametrize("layout", list(arrow_layouts()))
def test_every_arrow_layout_gives_pyarrow_strings(layout):
    pa = pytest.importorskip("pyarrow")
    rows = TABLE + mixed_rows(3_000, 11)
    column = arrow_layouts()[layout](rows)
    # An array without a validity bitmap holds "" for None.
    rows = [r or "" for r in rows] if layout == "no validity bitmap" else rows
    formatted = dc.format_cpf_vorn(column, pad_zeros=True)
    assert formatted.type == pa.string()
    assert formatted.to_pylist() == dc.format_cpf_vorn(rows, pad_zeros=True)
    findings = dc.findings_cpf_vorn(column)
    assert findings.type == pa.dictionary(pa.int8(), pa.string())
    assert findings.dictionary.to_pylist() == list(dc.FINDINGS)
    assert findings.to_pylist() == dc.findings_cpf_vorn(rows)


def test_each_container_gives_back_its_own_kind_of_text():
    pa = pytest.importorskip("pyarrow")
    pl = pytest.importorskip("polars")
    pd = pytest.importorskip("pandas")
    np = pytest.importorskip("numpy")
    rows = ["123.456.789-09", None, "5681552977", "x", "12345678909"]
    padded = dc.normalize_cpf_vorn(rows, pad_zeros=True)
    assert padded == ["12345678909", None, "05681552977", None, "12345678909"]
    chunked = dc.normalize_cpf_vorn(pa.chunked_array([rows[:2], rows[2:]]), pad_zeros=True)
    assert chunked.type == pa.string() and [len(c) for c in chunked.chunks] == [2, 3]
    series = dc.normalize_cpf_vorn(pl.Series("doc", rows), pad_zeros=True)
    assert (series.name, series.dtype, series.to_list()) == ("doc", pl.String, padded)
    frame = pd.Series(rows, index=[5, 6, 7, 8, 9], name="doc", dtype="string")
    cleaned = dc.normalize_cpf_vorn(frame, pad_zeros=True)
    assert (cleaned.name, list(cleaned.index), str(cleaned.dtype)) == ("doc", [5, 6, 7, 8, 9], "string")
    assert cleaned.tolist() == [pd.NA if v is None else v for v in padded]
    grid = np.array([[r or "" for r in rows[:2]], [r or "" for r in rows[2:4]]])
    texts = dc.normalize_cpf_vorn(grid, pad_zeros=True)
    assert texts.shape == (2, 2) and texts.dtype == np.dtypes.StringDType(na_object=None)
    assert texts.tolist() == [["12345678909", None], ["05681552977", None]]
    with_missing = np.array(rows, dtype=np.dtypes.StringDType(na_object=pd.NA))
    assert dc.normalize_cpf_vorn(with_missing, pad_zeros=True).tolist() == [
        pd.NA if v is None else v for v in padded]

    class Producer:
        """A column of another library: only its Arrow stream, in two chunks."""
        def __arrow_c_stream__(self, requested_schema=None):
            return pa.chunked_array([rows[:2], rows[2:]]).__arrow_c_stream__()

    answered = dc.normalize_cpf_vorn(Producer(), pad_zeros=True)
    assert isinstance(answered, dc.TextColumn) and len(answered) == 5
    # As one array, its chunks joined; as a stream, chunk for chunk.
    assert pa.array(answered).to_pylist() == padded == pa.chunked_array(answered).to_pylist()
    assert pl.Series(dc.findings_cpf_vorn(Producer())).to_list() == dc.findings_cpf_vorn(rows)
    reasons = dc.explain_cpf_or_cnpj_vorn(pl.Series("doc", rows))
    assert reasons.dtype == pl.Enum(EITHER_REASONS)
    assert str(dc.findings_cnpj_vorn(frame).dtype) == "category"


EITHER_REASONS = ["valid CPF", "valid CNPJ", "length", "CPF repeated", "CPF first check digit",
                  "CPF second check digit", "CNPJ repeated", "CNPJ first check digit", "CNPJ second check digit"]


def test_a_chunked_column_past_two_gibibytes_of_texts_takes_large_offsets():
    pa = pytest.importorskip("pyarrow")
    # 120 million rows would be 2.2 GB of formatted CNPJs: a chunk that long
    # gets large offsets; the stream gives every chunk the same type.
    many = pa.chunked_array([pa.array(["11.222.333/0001-81"], pa.string()),
                             pa.array(["1"] * 120_000_000, pa.string())]).combine_chunks()
    assert dc.format_cnpj_vorn(pa.chunked_array([many])).type == pa.large_string()


@pytest.mark.parametrize("call, error, message", [
    (lambda: dc.normalize_cpf_vorn(["1"], pad_zeros=1), TypeError, "pad_zeros must be a bool, not 'int'"),
    (lambda: dc.validate_cpf_vorn(["1"], pad_zeros="no"), TypeError, "pad_zeros must be a bool, not 'str'"),
    (lambda: dc.findings_cpf_vorn(["1"], pad_zeros=True), TypeError,
     "findings_cpf_vorn() got an unexpected keyword argument 'pad_zeros'"),
    (lambda: dc.format_cnpj_vorn(column=["1"], column2=1), TypeError, "unexpected keyword argument 'column2'"),
    (lambda: dc.format_cnpj_vorn(pad_zeros=True), TypeError, "missing 1 required positional argument: 'column'"),
    (lambda: dc.mask_cpf_vorn("123.456.789-09"), TypeError, "mask_cpf_vorn([text])[0]"),
    (lambda: dc.generate_cpf_vorn(-1), ValueError, "generate_cpf_vorn(): n must be 0 or more"),
    (lambda: dc.generate_cpf_vorn(10**9 + 1), ValueError, "more than the 1000000000 distinct valid CPF numbers it generates"),
    (lambda: dc.generate_cnpj_vorn(1, letters=1), TypeError, "letters must be a bool"),
    (lambda: dc.generate_cpf_vorn(1, letters=True), TypeError, "letters"),
])
def test_bad_arguments_say_what_is_wrong(call, error, message):
    with pytest.raises(error) as raised:
        call()
    assert message in str(raised.value)


def test_mask_is_offered_only_where_an_identifier_is_masked():
    assert hasattr(dc, "mask_cpf_vorn") and not hasattr(dc, "mask_cnpj_vorn")
    assert not hasattr(dc, "findings_cpf_or_cnpj_vorn") and not hasattr(dc, "generate_cpf_or_cnpj_vorn")


@pytest.mark.parametrize("generate, check, letters", [
    (dc.generate_cpf_vorn, reference.is_valid_cpf, {}),
    (dc.generate_cnpj_vorn, reference.is_valid_cnpj, {"letters": True}),
    (dc.generate_cnpj_vorn, reference.is_valid_cnpj, {"letters": False}),
])
def test_generate_gives_distinct_valid_identifiers_from_a_seed(generate, check, letters):
    made = generate(200_000, seed=42, **letters)
    assert len(set(made)) == len(made) and all(check(text) for text in made[:20_000])
    assert made[:100] == generate(100, seed=42, **letters) and made[:100] != generate(100, seed=43, **letters)
    assert generate(0) == []
    if letters.get("letters"):
        assert sum(any(c.isalpha() for c in text) for text in made[:1000]) > 990
    elif letters:
        assert all(text.isdigit() for text in made)
    # Spread over every number: the first digit takes each value about as often.
    firsts = [sum(text[0] == d for text in made) for d in "0123456789"]
    assert min(firsts) > 0.8 * max(firsts)


@pytest.mark.parametrize("pad", [False, True])
@pytest.mark.parametrize("kind, form", TEXT_OPERATIONS)
def test_every_level_writes_each_form_as_the_reference(level, kind, form, pad):
    pa = pytest.importorskip("pyarrow")
    rows = TABLE + mixed_rows(5_000, 12)
    for layout in ("utf8", "utf8_view", "sliced"):
        column = arrow_layouts()[layout](rows)
        assert level.probe.form_scan(kind, level, column, form, pad) == [
            reference.written(kind, t, form, pad) for t in rows], layout
