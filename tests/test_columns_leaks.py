"""The columnar module's paths, each taken many times: no reference gained,
no memory kept, neither the interpreter's nor malloc's."""

import ctypes
import platform
import sys

import pytest

import dakvolm_columns
from arrow_structs import ArrayProducer, ArrowSchema, StreamProducer, capsule, offsets, strings
from growth import CALLS, ROUNDS, SURROGATE, assert_no_growth, raising

pa = pytest.importorskip("pyarrow")
pd = pytest.importorskip("pandas")
pl = pytest.importorskip("polars")
np = pytest.importorskip("numpy")

pytestmark = pytest.mark.skipif(sys.getallocatedblocks() == 0, reason="the malloc allocator counts no blocks")


# The columnar module keeps the answers in malloc's memory, which the
# interpreter's block count does not see: glibc's own count of bytes in use does.
_libc = ctypes.CDLL(None)


class _MallInfo2(ctypes.Structure):
    _fields_ = [(name, ctypes.c_size_t) for name in (
        "arena", "ordblks", "smblks", "hblks", "hblkhd", "usmblks", "fsmblks", "uordblks", "fordblks", "keepcost")]


def malloc_in_use():
    _libc.mallinfo2.restype = _MallInfo2
    info = _libc.mallinfo2()
    return info.uordblks + info.hblkhd


def column_cases():
    cpf, cnpj = dakvolm_columns.validate_cpf_vorn, dakvolm_columns.validate_cnpj_vorn
    explain = dakvolm_columns.explain_cnpj_vorn
    texts = ["123.456.789-09", None, "12.ABC.345/01DE-35"] * 30
    array = pa.array(texts)
    chunked = pa.chunked_array([texts, texts[:5]])
    fixed = np.array([t or "" for t in texts])
    strings_dtype = np.array(texts, dtype=np.dtypes.StringDType(na_object=None))
    answers = cpf(StreamProducer(b"u", {"length": 1, "buffers": strings([b"123.456.789-09"])}))
    reasons = explain(StreamProducer(b"u", {"length": 1, "buffers": strings([b"123.456.789-09"])}))
    schema = ArrowSchema(format=b"u")

    class Raising:
        def __arrow_c_array__(self, requested_schema=None):
            raise RuntimeError("the exporter failed")

    class WrongName:
        def __arrow_c_array__(self, requested_schema=None):
            return capsule(schema, b"arrow_array"), None

    def malformed():
        return ArrayProducer(b"u", {"length": 2, "buffers": [None, offsets(0, 5, 3), b"abcde"]})

    def failing():
        return StreamProducer(b"u", {"length": 1, "buffers": strings([b"1"])}, fail_at=0)

    return {
        "a pyarrow array": (lambda: cpf(array), array),
        "a chunked array": (lambda: cnpj(chunked), chunked),
        "a dictionary": (lambda: cnpj(array.dictionary_encode()), array),
        "a polars series": (lambda: cnpj(pl.Series("x", texts)), texts),
        "a pandas series": (lambda: cpf(pd.Series(texts)), texts),
        "a list": (lambda: cpf(texts), texts),
        "a numpy array of str": (lambda: cpf(fixed), fixed),
        "a numpy StringDType array": (lambda: cnpj(strings_dtype), strings_dtype),
        "a lone surrogate in a numpy array": (raising(cpf, np.array(["1", SURROGATE])), SURROGATE),
        "a hand-built array, exported again": (lambda: pa.array(cpf(ArrayProducer(b"u", {
            "length": 1, "buffers": strings([b"123.456.789-09"])}))), array),
        "answers exported and dropped unread": (lambda: (answers.__arrow_c_array__(), answers.__arrow_c_stream__()),
                                                answers),
        "reasons of a chunked array": (lambda: explain(chunked), chunked),
        "reasons of a dictionary": (lambda: explain(array.dictionary_encode()), array),
        "reasons of a polars series": (lambda: explain(pl.Series("x", texts)), texts),
        "reasons of a pandas series": (lambda: explain(pd.Series(texts)), texts),
        "reasons of a list": (lambda: explain(texts), texts),
        "reasons of a numpy StringDType array": (lambda: explain(strings_dtype), strings_dtype),
        "reasons exported and dropped unread": (lambda: (reasons.__arrow_c_array__(), reasons.__arrow_c_stream__()),
                                                reasons),
        "reasons exported and read": (lambda: (pa.array(reasons), pa.chunked_array(reasons)), reasons),
        "a column of ints": (raising(cpf, pa.array([1, 2])), array),
        "a float in a list": (raising(cpf, ["1", 2.5]), texts),
        "a lone surrogate in a list": (raising(cpf, ["1", SURROGATE]), SURROGATE),
        "an exporter that raises": (raising(cpf, Raising()), texts),
        "a capsule of the wrong name": (raising(cpf, WrongName()), schema),
        "a malformed array": (lambda: raising(cpf, malformed())(), texts),
        "a failing stream": (lambda: raising(cpf, failing())(), texts),
    }


CASES = column_cases()


@pytest.mark.skipif(platform.libc_ver()[0] != "glibc", reason="counts malloc's bytes through glibc's mallinfo2")
@pytest.mark.parametrize("case", CASES)
def test_no_column_path_leaks(case):
    call, argument = CASES[case]
    before = malloc_in_use()
    assert_no_growth(call, argument)
    # Each call allocates answers of about 100 bytes or more.
    grown = malloc_in_use() - before
    assert grown < ROUNDS * CALLS * 10, f"{grown} bytes of malloc over {ROUNDS * CALLS} calls"
