"""Columns every function of dakvolm_columns refuses, with the error and
its message, and the texts the messages are made of."""

import pytest

from arrow_structs import ArrayProducer, ArrowSchema, capsule, strings

pa = pytest.importorskip("pyarrow")


class Returning:
    def __init__(self, result):
        self.result = result

    def __arrow_c_array__(self, requested_schema=None):
        return self.result


SCHEMA = ArrowSchema(format=b"u")
EXPECTED_COLUMN = "expected a column: an object with __arrow_c_array__ or __arrow_c_stream__, a numpy array of str, "\
                  "or a sequence of str and None; got "
EXPECTED_STRINGS = "expected a column of strings (Arrow utf8, large_utf8 or utf8_view, or a dictionary of them); got "
NUMBERS = ": numbers lose the leading zeros of an identifier, so read the column as text"
IN_PYARROW = " (in pyarrow, pyarrow.csv.ConvertOptions(column_types={name: pyarrow.string()}))"
WHOLE_TABLE = ", which is what a whole table or data frame gives: pass one of its columns"

BAD_COLUMNS = [
    # not a column
    pytest.param(5, TypeError, EXPECTED_COLUMN + "'int'", id="an int"),
    pytest.param("123.456.789-09", TypeError,
                 EXPECTED_COLUMN + "'str' (for one text, use dakvolm's function of the same name)", id="one str"),
    pytest.param(b"123", TypeError, EXPECTED_COLUMN + "'bytes'", id="bytes"),
    pytest.param(None, TypeError, EXPECTED_COLUMN + "'NoneType'", id="None"),
    pytest.param({"a": 1}, TypeError, EXPECTED_COLUMN + "'dict'", id="a dict"),
    # a column of something else, named in words, with what to do where that helps
    pytest.param(pa.array([1, 2]), TypeError, EXPECTED_STRINGS + "a column of int64" + NUMBERS + IN_PYARROW, id="ints"),
    pytest.param(pa.array([1.5]), TypeError, EXPECTED_STRINGS + "a column of float64" + NUMBERS + IN_PYARROW,
                 id="floats, as read_csv gives for bare CPFs"),
    pytest.param(ArrayProducer(b"l", {"length": 0, "buffers": [None, None]}), TypeError,
                 EXPECTED_STRINGS + "a column of int64" + NUMBERS, id="ints from a producer of no known library"),
    pytest.param(pa.array([b"1"]), TypeError, EXPECTED_STRINGS + "a column of binary", id="binary"),
    pytest.param(pa.array([["1"]]), TypeError, EXPECTED_STRINGS + "a column of list", id="nested"),
    pytest.param(pa.array([1]).dictionary_encode(), TypeError,
                 EXPECTED_STRINGS + "a dictionary of int64" + NUMBERS + IN_PYARROW, id="dictionary of ints"),
    pytest.param(pa.table({"cpf": ["1"], "nome": ["Ana"]}), TypeError,
                 EXPECTED_STRINGS + "a table of 2 columns (cpf, nome): pass one of its columns, or a table of that "
                                    "column alone", id="a table"),
    pytest.param(pa.table({"n": [1]}), TypeError,
                 EXPECTED_STRINGS + "a table whose one column, n, is a column of int64" + NUMBERS + IN_PYARROW,
                 id="a table of one column of ints"),
    pytest.param(ArrayProducer(b"tsu:UTC", {"length": 0, "buffers": [None, None]}), TypeError,
                 EXPECTED_STRINGS + "a column of timestamp", id="a type with parameters"),
    pytest.param(ArrayProducer(None, {"length": 0, "buffers": strings([])}), TypeError,
                 EXPECTED_STRINGS + "a column with no format", id="no format"),
    # a producer's own texts, shown escaped and cut short
    pytest.param(ArrayProducer(b"x\xff\n", {"length": 0, "buffers": strings([])}), TypeError,
                 EXPECTED_STRINGS + "a column of Arrow format 'x\\xff\\x0a'", id="a format of bytes that are not UTF-8"),
    pytest.param(ArrayProducer("é".encode() * 600_000, {"length": 0, "buffers": strings([])}), TypeError,
                 EXPECTED_STRINGS + "a column of Arrow format '" + "é" * 100 + "…'", id="a format of 1.2 MB"),
    pytest.param(Returning((capsule(SCHEMA, b"arrow_\xff"), None)), ValueError,
                 "__arrow_c_array__ returned a capsule named 'arrow_\\xff', expected 'arrow_schema'",
                 id="a capsule name that is not UTF-8"),
    # elements of a sequence
    pytest.param(["1", None, 2.5], TypeError, "element 2 of the column is 'float', expected str or None",
                 id="a float in a list"),
    pytest.param([b"1"], TypeError, "element 0 of the column is 'bytes', expected str or None", id="bytes in a list"),
    # what an exporter hands over
    pytest.param(Returning(5), TypeError, "__arrow_c_array__ returned 'int', expected a tuple of two capsules",
                 id="not a tuple"),
    pytest.param(Returning((1, 2, 3)), TypeError,
                 "__arrow_c_array__ returned 'tuple', expected a tuple of two capsules", id="three items"),
    pytest.param(Returning((1, 2)), TypeError, "__arrow_c_array__ returned 'int' where a capsule was expected",
                 id="not capsules"),
    pytest.param(Returning((capsule(SCHEMA, b"arrow_array"), None)), ValueError,
                 "__arrow_c_array__ returned a capsule named 'arrow_array', expected 'arrow_schema'",
                 id="a capsule of the wrong name"),
    pytest.param(Returning((capsule(SCHEMA, None), None)), ValueError,
                 "__arrow_c_array__ returned a capsule with no name, expected 'arrow_schema'",
                 id="a capsule with no name"),
    pytest.param(Returning((capsule(SCHEMA, b"arrow_schema"), None)), ValueError,
                 "the capsule 'arrow_schema' holds an Arrow structure that was already released",
                 id="a released structure"),
]
