"""dakvolm_columns: every row answered as the scalar function answers it, in
the caller's own kind of container, and every bad column refused clearly."""

import re
import sys
import threading
import time

import pytest

import dakvolm
import dakvolm_columns
from arrow_structs import ArrayProducer, StreamProducer, bitmap, offsets, strings, view
from bad_columns import BAD_COLUMNS, EXPECTED_STRINGS, NUMBERS
from testbed.rows import TEXTS, arrow_layouts, identifier_rows, random_texts

pa = pytest.importorskip("pyarrow")
LAYOUTS = arrow_layouts()

FUNCTIONS = {
    "cpf": (dakvolm_columns.validate_cpf_vorn, dakvolm.validate_cpf_vorn),
    "cnpj": (dakvolm_columns.validate_cnpj_vorn, dakvolm.validate_cnpj_vorn),
}

def expected(scalar, texts):
    return [None if t is None else scalar(t) for t in texts]


@pytest.mark.parametrize("layout", LAYOUTS)
@pytest.mark.parametrize("kind", FUNCTIONS)
@pytest.mark.parametrize("texts", [TEXTS, random_texts(3000, 1)], ids=["table", "random"])
def test_every_row_gets_the_scalar_answer(layout, kind, texts):
    columnar, scalar = FUNCTIONS[kind]
    column = LAYOUTS[layout](texts)
    if layout == "no validity bitmap":
        texts = [t or "" for t in texts]
    answers = columnar(column)
    assert isinstance(answers, pa.BooleanArray)
    assert answers.to_pylist() == expected(scalar, texts)


@pytest.mark.parametrize("kind", FUNCTIONS)
def test_a_chunked_array_keeps_its_chunks(kind):
    columnar, scalar = FUNCTIONS[kind]
    chunks = [random_texts(n, n) for n in (100, 0, 7, 1000)]
    answers = columnar(pa.chunked_array(chunks, pa.string()))
    assert isinstance(answers, pa.ChunkedArray)
    assert [len(c) for c in answers.chunks] == [100, 0, 7, 1000]
    assert answers.to_pylist() == expected(scalar, sum(chunks, []))


def test_a_large_utf8_array_beyond_2_gib_of_characters():
    filler = 2**31 + 5
    data = b"-" * filler + b"123.456.789-09" + b"12.ABC.345/01DE-35"
    ends = [0, filler + 14, filler + 14, filler + 32]
    column = pa.Array.from_buffers(pa.large_string(), 3, [None, pa.py_buffer(offsets(*ends, large=True)),
                                                          pa.py_buffer(data)])
    del data
    assert dakvolm_columns.validate_cpf_vorn(column).to_pylist() == [True, False, False]
    assert dakvolm_columns.validate_cnpj_vorn(column).to_pylist() == [False, False, True]


# The answer's dtype is "boolean" whatever rows are missing: every partition
# of one frame gets the same one.
@pytest.mark.parametrize("rows, dtype", [
    (["123.456.789-09", "1"], None),
    (["123.456.789-09", None], None),
    (["123.456.789-09", None], object),
    (["123.456.789-09", "1"], "string[pyarrow]"),
    ([None, None], object),
    ([None, None], "string[pyarrow]"),
], ids=["strings", "strings with a missing row", "objects", "pyarrow strings", "objects all missing",
        "pyarrow strings all missing"])
def test_a_pandas_series_gives_one_of_booleans_with_its_index_and_name(rows, dtype):
    pd = pytest.importorskip("pandas")
    answers = dakvolm_columns.validate_cpf_vorn(pd.Series(rows, index=[7, 3], name="cpf", dtype=dtype))
    assert isinstance(answers, pd.Series)
    assert (str(answers.dtype), answers.name, list(answers.index)) == ("boolean", "cpf", [7, 3])
    assert answers.tolist() == [pd.NA if r is None else dakvolm.validate_cpf_vorn(r) for r in rows]


# A column of Arrow's null type holds only missing rows: one empty partition
# of a Dask or Spark job gives one.
@pytest.mark.parametrize("make, container", [
    pytest.param(lambda: pa.array([None, None]), "BooleanArray", id="a pyarrow null array"),
    pytest.param(lambda: pa.chunked_array([[None], [None]], pa.null()), "ChunkedArray", id="a chunked null array"),
    pytest.param(lambda: pytest.importorskip("polars").Series("cpf", [None, None]), "Series",
                 id="a polars Null Series"),
    pytest.param(lambda: StreamProducer(b"n", {"length": 2, "null_count": 2, "buffers": []}), "BooleanColumn",
                 id="a null stream"),
])
def test_a_column_of_nulls_answers_every_row_missing(make, container):
    answers = dakvolm_columns.validate_cpf_vorn(make())
    assert type(answers).__name__ == container
    answers = pa.chunked_array(answers) if container != "BooleanArray" else answers
    assert (answers.type, answers.to_pylist()) == (pa.bool_(), [None, None])


@pytest.mark.parametrize("dtype", ["String", "Categorical"])
def test_a_polars_series_gives_one_with_its_name(dtype):
    pl = pytest.importorskip("polars")
    column = pl.Series("cnpj", ["12.ABC.345/01DE-35", None, "12.ABC.345/01DE-36"] * 50, dtype=getattr(pl, dtype))
    answers = dakvolm_columns.validate_cnpj_vorn(column)
    assert isinstance(answers, pl.Series)
    assert (answers.name, answers.dtype, answers.to_list()) == ("cnpj", pl.Boolean, [True, None, False] * 50)


@pytest.mark.parametrize("column", [
    pytest.param(["123.456.789-09", None, "x"], id="list"),
    pytest.param(("123.456.789-09", None, "x"), id="tuple"),
    pytest.param(["123.456.789-09", None, "x"] * 1000, id="long list"),
])
def test_a_sequence_gives_a_list(column):
    assert dakvolm_columns.validate_cpf_vorn(column) == expected(dakvolm.validate_cpf_vorn, column)


def test_any_other_producer_gets_an_arrow_export_that_others_take():
    na = pytest.importorskip("nanoarrow")
    pd = pytest.importorskip("pandas")
    pl = pytest.importorskip("polars")
    answers = dakvolm_columns.validate_cpf_vorn(na.c_array(["123.456.789-09", None, "x"], na.string()))
    assert isinstance(answers, dakvolm_columns.BooleanColumn) and len(answers) == 3
    assert pa.array(answers).to_pylist() == [True, None, False]
    assert pl.Series(answers).to_list() == [True, None, False]
    assert pd.Series.from_arrow(answers).tolist() == [True, None, False]
    assert na.Array(answers).to_pylist() == [True, None, False]


def test_a_stream_of_several_chunks_exports_them_as_a_stream_and_as_one_array():
    producer = StreamProducer(b"u", {"length": 2, "buffers": strings([b"123.456.789-09", b"x"])},
                              {"length": 0, "buffers": strings([])},
                              {"length": 2, "buffers": [bitmap(0, 1), *strings([b"", b"12345678909"])[1:]],
                               "null_count": 1})
    answers = dakvolm_columns.validate_cpf_vorn(producer)
    assert [len(c) for c in pa.chunked_array(answers).chunks] == [2, 0, 2]
    assert pa.array(answers).to_pylist() == [True, False, None, True]
    assert producer.released == producer.exported


@pytest.mark.parametrize("column, container", [
    (pa.array([], pa.string()), pa.BooleanArray),
    (pa.chunked_array([], pa.string()), pa.ChunkedArray),
    ([], list),
], ids=["array", "chunked array with no chunk", "list"])
def test_an_empty_column_gives_an_empty_answer(column, container):
    answers = dakvolm_columns.validate_cnpj_vorn(column)
    assert type(answers) is container and len(answers) == 0


class Raising:
    def __init__(self, error):
        self.error = error

    def __arrow_c_array__(self, requested_schema=None):
        raise self.error





@pytest.mark.parametrize("column, error, message", BAD_COLUMNS)
def test_a_bad_column_is_refused(column, error, message):
    with pytest.raises(error) as caught:
        dakvolm_columns.validate_cpf_vorn(column)
    assert type(caught.value) is error and str(caught.value) == message


# pandas exports an object Series through pyarrow, whose refusal of an
# element names neither the element nor its row; the missing values pyarrow
# takes before it do not count as that element.
@pytest.mark.parametrize("make, message", [
    (lambda pd: ["1", None, 2.5], "element 2 of the column is 'float', expected str or None"),
    (lambda pd: ["1", float("nan"), pd.NA, pd.NaT, None, 7], "element 5 of the column is 'int', expected str or None"),
    (lambda pd: [1, 2], EXPECTED_STRINGS + "a column of int64" + NUMBERS + " (in pandas, dtype=str)"),
], ids=["a float", "an int after every missing value", "only ints, which pyarrow reads as numbers"])
def test_an_object_series_names_the_element_that_is_not_text(make, message):
    pd = pytest.importorskip("pandas")
    with pytest.raises(TypeError) as caught:
        dakvolm_columns.validate_cpf_vorn(pd.Series(make(pd), index=range(10, 10 + len(make(pd))), dtype=object))
    assert type(caught.value) is TypeError and str(caught.value) == message


# A query, table or frame of one text column is that column, read through
# its Arrow export; its rows missing as a whole have no answer of their own.
@pytest.mark.parametrize("make", [
    lambda: pa.table({"cpf": TEXTS}),
    lambda: pa.table({"cpf": TEXTS}).slice(3),
    lambda: pa.RecordBatch.from_pydict({"cpf": TEXTS}).slice(2, 5),
    lambda: pytest.importorskip("polars").DataFrame({"cpf": TEXTS}),
    lambda: pytest.importorskip("duckdb").sql("SELECT * FROM (VALUES ('1'), ('2')) t(cpf)").select("cpf"),
], ids=["pyarrow table", "sliced table", "sliced record batch", "polars frame", "DuckDB relation"])
def test_a_table_of_one_text_column_is_that_column(make):
    table = make()
    column = pa.table(table)["cpf"] if not isinstance(table, pa.RecordBatch) else table.column(0)
    assert pa.array(dakvolm_columns.validate_cpf_vorn(table)).to_pylist() == \
        pa.chunked_array(dakvolm_columns.validate_cpf_vorn(column)).to_pylist()


def test_a_table_with_rows_missing_as_a_whole_is_refused():
    table = pa.StructArray.from_arrays([pa.array(["123.456.789-09", "1"])], ["cpf"], mask=pa.array([False, True]))
    with pytest.raises(TypeError) as caught:
        dakvolm_columns.validate_cpf_vorn(table)
    assert str(caught.value) == EXPECTED_STRINGS + "a table of one column with rows missing as a whole: pass its column"


# What users pass by mistake, with each library's own way to mend it.
@pytest.mark.parametrize("library, make, message", [
    ("polars", lambda pl: pl.Series("cpf", [12345678909]), EXPECTED_STRINGS + "a column of int64" + NUMBERS +
     " (in polars, schema_overrides={name: pl.String} when reading, or infer_schema=False)"),
    ("duckdb", lambda duckdb: duckdb.sql("SELECT 12345678909 AS cpf, 'Ana' AS nome").select("cpf"),
     EXPECTED_STRINGS + "a table whose one column, cpf, is a column of int64" + NUMBERS +
     " (in DuckDB, read_csv(..., types={name: 'VARCHAR'}) or all_varchar = true)"),
    ("duckdb", lambda duckdb: duckdb.sql("SELECT '1' AS cpf, 'Ana' AS nome"),
     EXPECTED_STRINGS + "a table of 2 columns (cpf, nome): pass one of its columns, or a table of that column alone"),
    ("polars", lambda pl: pl.DataFrame({"cpf": ["123.456.789-09"]}).lazy(),
     'a polars LazyFrame is a query, not a column: collect it first (frame.collect()["cpf"]), or check the column '
     'inside the query, pl.col("cpf").map_batches(dakvolm_columns.validate_cpf_vorn, return_dtype=pl.Boolean, '
     'is_elementwise=True)'),
], ids=["polars ints", "DuckDB ints", "a DuckDB relation of two columns", "a polars LazyFrame"])
def test_a_mistake_gets_its_own_librarys_advice(library, make, message):
    with pytest.raises(TypeError) as caught:
        dakvolm_columns.validate_cpf_vorn(make(pytest.importorskip(library)))
    assert type(caught.value) is TypeError and str(caught.value) == message


def test_a_pandas_series_without_pyarrow_says_what_to_install(run_python):
    pytest.importorskip("pandas")
    code, out, err = run_python("""
        import sys
        sys.modules["pyarrow"] = None  # as where it is not installed
        import pandas as pd
        import dakvolm_columns
        try:
            dakvolm_columns.validate_cpf_vorn(pd.Series(["123.456.789-09"]))
        except ImportError as e:
            print(e.__notes__)
    """)
    assert out.strip() == str(["dakvolm_columns reads a pandas Series through pyarrow: pip install pyarrow, or "
                               "install dakvolm with its pandas extra, dakvolm[pandas]"]), err


def test_an_exporters_own_exception_propagates():
    error = RuntimeError("the exporter failed")
    with pytest.raises(RuntimeError) as caught:
        dakvolm_columns.validate_cnpj_vorn(Raising(error))
    assert caught.value is error


def test_a_lone_surrogate_in_a_list_raises_with_the_index():
    with pytest.raises(UnicodeEncodeError) as caught:
        dakvolm_columns.validate_cpf_vorn(["123.456.789-09", "1\ud800"])
    assert caught.value.__notes__ == ["while processing element 1"]


@pytest.mark.parametrize("call, message", [
    (lambda f: f(), "missing 1 required positional argument: 'column'"),
    (lambda f: f([], []), "takes 1 positional arguments but 2 were given"),
    (lambda f: f(cpf=[]), "got an unexpected keyword argument 'cpf'"),
    (lambda f: f([], column=[]), "got multiple values for argument 'column'"),
], ids=["no argument", "two", "another keyword", "twice"])
@pytest.mark.parametrize("name", ["validate_cnpj_vorn", "explain_cnpj_vorn"])
def test_binding_is_the_scalar_functions_with_column_for_a_parameter(call, message, name):
    function = getattr(dakvolm_columns, name)
    with pytest.raises(TypeError) as caught:
        call(function)
    assert str(caught.value) == f"{name}() " + message
    assert function(column=["12.ABC.345/01DE-35"]) in ([True], ["valid"])


CPF = b"123.456.789-09"
MALFORMED = "malformed Arrow array: "
# A well-formed chunk of each type, to come first in a stream.
WELL_FORMED = {
    b"u": {"length": 1, "buffers": strings([CPF])},
    b"U": {"length": 1, "buffers": strings([CPF], large=True)},
    b"vu": {"length": 1, "buffers": [None, view(CPF), CPF, offsets(14, large=True)]},
    b"c": {"length": 1, "buffers": [None, bytes([0])], "dictionary": {"length": 1, "buffers": strings([CPF])}},
    b"l": {"length": 1, "buffers": [None, offsets(0, large=True)],
           "dictionary": {"length": 1, "buffers": strings([CPF])}},
}


@pytest.mark.parametrize("format, array, dictionary_format, message", [
    # offsets
    (b"u", {"length": 3, "buffers": [None, offsets(0, 3, 2, 5), b"abcde"]}, None,
     "chunk 0 has offsets that decrease at row 1"),
    (b"u", {"length": 2, "buffers": [None, offsets(0, 10, 5), b"abcde"]}, None,
     "chunk 0 has an offset past the end of its data (its last offset) at row 0"),
    (b"U", {"length": 1, "buffers": [None, offsets(-1, 3, large=True), b"abc"]}, None,
     "chunk 0 has a negative first offset"),
    (b"u", {"length": 1, "buffers": [None, offsets(0, 3), None]}, None, "chunk 0 has a missing buffer"),
    (b"u", {"length": 1, "buffers": [None, None, b"abc"]}, None, "chunk 0 has a missing buffer"),
    # offsets that no address space holds
    (b"U", {"length": 1, "buffers": [None, offsets(2**63 - 15, 2**63 - 1, large=True), CPF]}, None,
     "chunk 0 has a buffer that would end past the address space"),
    (b"u", {"length": 1, "offset": 2**61, "buffers": strings([CPF])}, None,
     "chunk 0 has a buffer that would end past the address space"),
    (b"vu", {"length": 1, "offset": 2**60, "buffers": [None, view(CPF), CPF, offsets(14, large=True)]}, None,
     "chunk 0 has a buffer that would end past the address space"),
    # the array's own extent and buffers
    (b"u", {"length": -1, "buffers": strings([])}, None, "chunk 0 has a negative length"),
    (b"u", {"length": 1, "offset": -1, "buffers": strings([CPF])}, None, "chunk 0 has a negative offset"),
    (b"u", {"length": 2**62, "offset": 2**62, "buffers": strings([CPF])}, None,
     "chunk 0 has an offset and length that overflow"),
    (b"u", {"length": 1, "buffers": strings([CPF]), "n_buffers": 2}, None,
     "chunk 0 has the wrong number of buffers for its type"),
    # views
    (b"vu", {"length": 1, "buffers": [None, view(length=-1), offsets(large=True)]}, None,
     "chunk 0 has a view of negative length at row 0"),
    (b"vu", {"length": 2, "buffers": [None, view(b"abc") + view(CPF, buffer=1), CPF, offsets(14, large=True)]},
     None, "chunk 0 has a view of a data buffer it does not have at row 1"),
    (b"vu", {"length": 1, "buffers": [None, view(CPF, offset=1), CPF, offsets(14, large=True)]}, None,
     "chunk 0 has a view past the end of its data buffer at row 0"),
    (b"vu", {"length": 1, "buffers": [None, view(CPF), None, offsets(14, large=True)]}, None,
     "chunk 0 has a missing buffer"),
    # dictionaries
    (b"c", {"length": 2, "buffers": [None, bytes([0, 1])], "dictionary": {"length": 1, "buffers": strings([CPF])}},
     b"u", "chunk 0 has a dictionary index out of range at row 1"),
    (b"l", {"length": 1, "buffers": [None, offsets(-1, large=True)],
            "dictionary": {"length": 1, "buffers": strings([CPF])}}, b"u",
     "chunk 0 has a dictionary index out of range at row 0"),
    (b"c", {"length": 1, "buffers": [None, bytes([0])]}, b"u", "chunk 0 has no dictionary"),
    (b"c", {"length": 1, "buffers": [None, bytes([0])], "dictionary": {"length": 1, "buffers": [None, offsets(3, 0),
                                                                                            b"abc"]}},
     b"u", "the dictionary of chunk 0 has offsets that decrease at row 0"),
], ids=lambda v: v if isinstance(v, str) else None)
def test_a_malformed_array_is_a_value_error_and_every_structure_is_released(format, array, dictionary_format,
                                                                              message):
    # Every scan: the check's, a form's, the findings' and a transform's.
    for function in (dakvolm_columns.validate_cpf_vorn, dakvolm_columns.normalize_cpf_vorn,
                     dakvolm_columns.findings_cnpj_vorn, dakvolm_columns.format_cpf_or_cnpj_vorn):
        for producer in (ArrayProducer(format, array, dictionary_format=dictionary_format),
                         StreamProducer(format, WELL_FORMED[format], array, dictionary_format=dictionary_format)):
            with pytest.raises(ValueError) as caught:
                function(producer)
            chunk = "0" if isinstance(producer, ArrayProducer) else "1"
            assert str(caught.value) == MALFORMED + message.replace("chunk 0", "chunk " + chunk), function
            assert producer.released == producer.exported


@pytest.mark.parametrize("format, array, dictionary_format, want", [
    (b"vu", {"length": 2, "null_count": 1, "buffers": [bitmap(0, 1), view(length=-1) + view(CPF), CPF,
                                                       offsets(14, large=True)]}, None, [None, True]),
    (b"c", {"length": 2, "null_count": 1, "buffers": [bitmap(1, 0), bytes([0, 99])],
            "dictionary": {"length": 1, "buffers": strings([CPF])}}, b"u", [True, None]),
    (b"c", {"length": 2, "buffers": [None, bytes([0, 1])],
            "dictionary": {"length": 2, "null_count": 1, "buffers": [bitmap(0, 1), *strings([b"", CPF])[1:]]}},
     b"u", [None, True]),
    (b"u", {"length": 3, "buffers": [None, offsets(4, 4, 4, 4), None]}, None, [False, False, False]),
    (b"u", {"length": 1, "null_count": -1, "buffers": [bitmap(1), *strings([CPF])[1:]]}, None, [True]),
], ids=["a missing row's view is not read", "a missing row's index is not read", "a missing dictionary entry",
        "empty rows with no data buffer", "a null count not computed"])
def test_what_arrow_leaves_undefined_or_optional_is_not_read(format, array, dictionary_format, want):
    producer = ArrayProducer(format, array, dictionary_format=dictionary_format)
    assert pa.array(dakvolm_columns.validate_cpf_vorn(producer)).to_pylist() == want
    assert producer.released == producer.exported


@pytest.mark.parametrize("error, shown", [
    (b"the disk went away", "the disk went away"),
    (b"caf\xc3\xa9 \xff\xfe\x01", "café \\xff\\xfe\\x01"),
    (b"x" * 1_000_000, "x" * 200 + "…"),
], ids=["a message", "bytes that are not UTF-8", "a message of 1 MB"])
def test_a_failing_stream_is_an_os_error_and_every_structure_is_released(error, shown):
    producer = StreamProducer(b"u", {"length": 1, "buffers": strings([CPF])}, {"length": 1, "buffers": strings([CPF])},
                              fail_at=1, error=error)
    with pytest.raises(OSError) as caught:
        dakvolm_columns.validate_cpf_vorn(producer)
    assert str(caught.value) == "the column's Arrow stream failed with error 5: " + shown
    assert producer.released == producer.exported


class ReleasedSchema(StreamProducer):
    """A stream whose get_schema hands over a released schema."""

    def _schema(self, out):
        out.format = b"u"


def test_a_stream_that_gives_a_released_schema_is_a_value_error():
    producer = ReleasedSchema(b"u")
    with pytest.raises(ValueError) as caught:
        dakvolm_columns.validate_cpf_vorn(producer)
    assert str(caught.value) == "the column's Arrow stream gave a schema that was already released"
    assert producer.released == producer.exported == 1


class Interrupting(type):
    def __getattribute__(cls, name):
        if name.startswith("__arrow"):
            raise KeyboardInterrupt
        return super().__getattribute__(name)


class Exporter(metaclass=Interrupting):
    pass


def test_an_interrupt_while_looking_for_the_exports_propagates():
    with pytest.raises(KeyboardInterrupt):
        dakvolm_columns.validate_cpf_vorn(Exporter())


class BothExports(StreamProducer):
    """Exports a stream, and refuses to join its chunks into one array, as
    a chunked nanoarrow.Array does."""

    def __arrow_c_array__(self, requested_schema=None):
        raise ValueError("Can't export ArrowArray with non-contiguous Array")


def test_a_column_with_both_exports_is_read_through_its_stream():
    producer = BothExports(b"u", {"length": 1, "buffers": strings([CPF])}, {"length": 1, "buffers": strings([b"1"])})
    assert pa.array(dakvolm_columns.validate_cpf_vorn(producer)).to_pylist() == [True, False]
    assert producer.released == producer.exported
    na = pytest.importorskip("nanoarrow")
    chunked = na.Array(pa.chunked_array([["123.456.789-09"], [None, "1"]]))
    assert pa.array(dakvolm_columns.validate_cpf_vorn(chunked)).to_pylist() == [True, None, False]


@pytest.mark.parametrize("make", [
    pa.array,
    lambda rows: pytest.importorskip("numpy").array(rows),
    lambda rows: pytest.importorskip("numpy").array(rows, dtype="T"),
], ids=["pyarrow", "numpy <U", "numpy StringDType"])
@pytest.mark.parametrize("function", [dakvolm_columns.validate_cnpj_vorn, dakvolm_columns.explain_cnpj_vorn],
                         ids=["answers", "reasons"])
def test_other_threads_run_while_a_column_is_scanned(make, function):
    column = make(["123.456.789-09", "12.ABC.345/01DE-35"] * 2_000_000)
    ticks, stop = [0], threading.Event()

    def tick():
        while not stop.is_set():
            ticks[0] += 1

    # The ticker hands the lock back at once wherever the call takes it
    # back: only a scan without the lock lets it run for long. The baseline
    # is its count over as long a sleep, which holds no lock either (with
    # the lock held through the scan it counts under 1 % of that).
    interval = sys.getswitchinterval()
    sys.setswitchinterval(1e-6)
    ticker = threading.Thread(target=tick)
    ticker.start()
    try:
        before, start = ticks[0], time.perf_counter()
        function(column)
        during, took = ticks[0] - before, time.perf_counter() - start
        before = ticks[0]
        time.sleep(took)
        free = ticks[0] - before
    finally:
        stop.set()
        ticker.join()
        sys.setswitchinterval(interval)
    assert during > free / 4, (during, free)


@pytest.mark.parametrize("layout", ["utf8", "large_utf8", "utf8_view", "sliced view"])
@pytest.mark.parametrize("kind", FUNCTIONS)
def test_every_level_scans_a_column_as_the_scalar_function_answers(level, kind, layout):
    texts = random_texts(3000, 7)
    column = LAYOUTS[layout](texts)
    assert level.probe.scan(kind, level, column, 1)[0] == expected(FUNCTIONS[kind][1], texts)


# Columns of identifiers take the kernels that check several rows at once,
# where all of them are present; the rows too near the data's start or end to
# read past take one each.
@pytest.mark.parametrize("missing", [0, 37], ids=["none missing", "one in 37 missing"])
@pytest.mark.parametrize("layout", ["utf8", "large_utf8", "utf8_view", "sliced"])
@pytest.mark.parametrize("kind", FUNCTIONS)
def test_every_level_scans_identifiers_as_the_scalar_function_answers(level, kind, layout, missing):
    texts = [None if missing and i % missing == 5 else text for i, text in enumerate(identifier_rows(3001, 8))]
    column = LAYOUTS[layout](texts)
    assert level.probe.scan(kind, level, column, 1)[0] == expected(FUNCTIONS[kind][1], texts)


def assert_groups_taken(level, groups, least):
    """A level that reads groups of rows took at least `least`; any other none."""
    reads_groups = {name: reads for name, _, _, reads in level.probe.levels()}[level]
    assert groups >= least if reads_groups else groups == 0


def with_missing_rows(layout, kind):
    """800 valid identifiers of `kind` as `layout`, with (as the second
    value) the rows present: all but one in seven and a run of 40, whose
    extents or views still hold their identifier."""
    import pyarrow as pa
    valid = {"cpf": ["123.456.789-09", "12345678909"], "cnpj": ["12.ABC.345/01DE-35", "12ABC34501DE35"]}[kind]
    texts = [valid[i % 3 % 2] for i in range(800)]
    present = [not (i % 7 == 3 or 200 <= i < 240) for i in range(len(texts))]
    full = LAYOUTS[layout](texts)
    return pa.Array.from_buffers(full.type, len(texts), [pa.py_buffer(bitmap(*present)), *full.buffers()[1:]]), present


# Missing rows stay in their group, a whole group of them too, and are
# answered missing with a value bit of 0, whatever text their extent or view
# holds: here a valid identifier under every one.
@pytest.mark.parametrize("layout", ["utf8", "large_utf8", "utf8_view"])
@pytest.mark.parametrize("kind", FUNCTIONS)
def test_every_level_answers_a_missing_row_in_its_group(level, kind, layout):
    column, present = with_missing_rows(layout, kind)
    answers, _, groups = level.probe.scan(kind, level, column, 1)
    assert answers == [True if p else None for p in present]
    assert_groups_taken(level, groups, len(present) // 8 - 2)


# The answers' own buffers: the null count, and a value bit of 0 under each null.
@pytest.mark.parametrize("layout", ["utf8", "large_utf8", "utf8_view"])
@pytest.mark.parametrize("kind", FUNCTIONS)
def test_a_missing_row_in_a_group_counts_as_null_with_its_value_bit_0(kind, layout):
    import pyarrow as pa
    column, present = with_missing_rows(layout, kind)
    answers = pa.array(FUNCTIONS[kind][0](column))
    values = int.from_bytes(answers.buffers()[1].to_pybytes()[:len(present) // 8], "little")
    assert (answers.null_count, values) == (present.count(False), sum(p << i for i, p in enumerate(present)))


# A kernel packs a row by the form its size has (bare, or written with its
# separators, either after a label or a space), and must see a row of that
# size whose kept characters stand elsewhere: a character where the form
# drops one keeps one too many; a separator moved keeps the same characters
# in order; a separator for a character keeps one too few, whose check
# digits here are those of the base with a value of -1 in its place, as an
# empty lane reads. A label the CNPJ keeps is one too many; one the CPF
# drops is a row in its form. One such row in each group, at each place,
# among rows in their forms.
STRAYS = {
    "cnpj": (["12.ABC.345/01DE-35", "12ABC34501DE35"],
             {"digit for a separator": "12.ABC.345/01DE035", "separator moved": "12.ABC.345/01DE3-5",
              "separators moved": "12ABC.345/01DE-35.", "separator for a character": "12.ABC.3/5/01DE-58",
              "labelled": "CNPJ 12.ABC.345/01DE-35", "space after": "12ABC34501DE35 "}),
    "cpf": (["123.456.789-09", "12345678909"],
            {"digit for a separator": "123.456.789009", "separator moved": "123.456.78-909",
             "separator for a digit": "123.456.7.9-09", "labelled": "CPF: 123.456.789-09",
             "labelled bare": "CPF 12345678909", "space after": "12345678909 ", "spaced": "123 456 789 09",
             "labelled, a digit for a separator": "CPF: 123.456.789009"}),
}
# Rows shorter than the identifier, an empty one first (a missing number in
# many exports): no form, answered with the rest of their group.
SHORT = {"cnpj": ["", "12ABC34501DE3", "12.ABC.345/01DE-3"], "cpf": ["", "1234567890", "123.456.789-0"]}


@pytest.mark.parametrize("kind, stray", [(kind, name) for kind, (_, strays) in STRAYS.items() for name in strays] +
                         [(kind, text) for kind, texts in SHORT.items() for text in texts])
@pytest.mark.parametrize("layout", ["utf8", "utf8_view"])
def test_every_level_tells_a_row_in_its_form_from_one_of_its_size(level, kind, stray, layout):
    forms, strays = STRAYS[kind]
    texts = [forms[i % 2] for i in range(8 * 12)]
    for group in range(1, 11):
        texts[8 * group + group % 8] = strays.get(stray, stray)
    answers, _, groups = level.probe.scan(kind, level, LAYOUTS[layout](texts), 1)
    assert answers == expected(FUNCTIONS[kind][1], texts)
    assert_groups_taken(level, groups, 12 - 2)


# A typical column takes the column kernel wherever the level has one: all
# but the groups at the data's two ends, whose rows the kernel would read
# past.
@pytest.mark.parametrize("layout", ["utf8", "large_utf8", "utf8_view"])
def test_a_column_of_identifiers_takes_the_column_kernel(level, layout):
    texts = [CPF.decode(), CPF.decode().replace(".", "").replace("-", ""), "12.ABC.345/01DE-35"] * 400
    groups = level.probe.scan("cpf", level, LAYOUTS[layout](texts), 1)[2]
    assert_groups_taken(level, groups, len(texts) // 8 - 2)


def offsets_at(rows, placed, large=False):
    """A utf8 or large_utf8 column of `rows` CPFs whose offsets are the
    running ends but where `placed` ({row: offset}) says otherwise."""
    ends = [14 * i for i in range(rows + 1)]
    for row, value in placed.items():
        ends[row] = value
    return ArrayProducer(b"U" if large else b"u", {"length": rows,
                                                   "buffers": [None, offsets(*ends, large=large), CPF * rows]})


INT32, INT64 = (-2**31, 2**31 - 1), (-2**63, 2**63 - 1)


# A scan is given ranges of rows one at a time: each reads only what its own
# rows and the array's first and last offsets vouch for, whatever came
# before, so a range that starts mid-array past a hostile offset is refused
# (ASan and UBSan watch the sanitized run).
@pytest.mark.parametrize("column, rows, fault", [
    (offsets_at(128, {64: -500}), (64, 128), "offsets that decrease at row 64"),
    (offsets_at(128, {70: INT32[0]}), (64, 128), "offsets that decrease at row 69"),
    (offsets_at(128, {66: INT32[1], 67: INT32[0]}), (64, 128), "an offset past the end of its data (its last "
                                                               "offset) at row 65"),
    (offsets_at(128, {64: INT64[0], 72: INT64[1]}, large=True), (64, 128), "offsets that decrease at row 64"),
    (offsets_at(128, {3: -500}), (0, 128), "offsets that decrease at row 2"),
    (offsets_at(128, {}), (1, 128), "a range of rows that is not its own"),
    (offsets_at(128, {}), (64, 129), "a range of rows that is not its own"),
    (offsets_at(128, {}), (-64, 64), "a range of rows that is not its own"),
    (offsets_at(128, {}), (128, 64), "a range of rows that is not its own"),
], ids=["before the data", "int32 minimum", "int32 maximum then minimum", "int64 extremes", "from row 0",
        "not at a multiple of 64", "past the end", "before row 0", "backwards"])
@pytest.mark.parametrize("kind", FUNCTIONS)
def test_every_level_refuses_a_range_its_rows_do_not_vouch_for(level, kind, column, rows, fault):
    with pytest.raises(ValueError, match=re.escape(f"chunk 0 has {fault}")):
        level.probe.scan(kind, level, column, 1, *rows)


@pytest.mark.parametrize("kind", FUNCTIONS)
def test_every_level_answers_a_range_that_starts_mid_array(level, kind):
    texts = identifier_rows(200, 10)
    answers = level.probe.scan(kind, level, pa.array(texts), 1, 64, 150)[0]
    assert answers[64:150] == expected(FUNCTIONS[kind][1], texts[64:150])
    assert not any(answers[:64] + answers[150:])


# Arrow leaves what a missing row's offsets span unspecified: here each keeps
# its identifier, so that only the validity bitmap tells it is missing, read
# at every bit offset.
@pytest.mark.parametrize("offset", [0, 1, 5])
@pytest.mark.parametrize("kind", FUNCTIONS)
def test_every_level_answers_missing_for_a_missing_row_that_keeps_its_text(level, kind, offset):
    texts = identifier_rows(1200 + offset, 9)
    full = pa.array(texts, pa.string())
    present = [i % 29 != 3 for i in range(len(texts))]
    column = pa.Array.from_buffers(pa.string(), len(texts), [pa.py_buffer(bitmap(*present)), *full.buffers()[1:]],
                                   present.count(False)).slice(offset)
    wanted = [FUNCTIONS[kind][1](t) if p else None for t, p in zip(texts, present)][offset:]
    assert level.probe.scan(kind, level, column, 1)[0] == wanted
