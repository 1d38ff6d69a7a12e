"""Whole columns checked and cleaned at once: dakvolm's two checks over Arrow
arrays (pyarrow, polars, pandas, DuckDB, Spark, nanoarrow), numpy arrays of
str and sequences of str, the reason each invalid row is invalid, each valid
row's canonical, formatted or masked form, and what each row shows of how
it was written."""

# Each library's overload takes its column by members only that library's
# type has, not by the type itself: an import whose types are not installed
# (pandas without pandas-stubs, pyarrow without pyarrow-stubs, polars not at
# all) reads as Any, and an overload that takes Any would take every column.
# The parameters are type variables bound to those protocols, so that a
# column of a partly unknown type (pandas.Series[Any]) matches its own
# overload first instead of making every later match ambiguous. numpy's
# overload comes last, as its answers name numpy's own types.

from collections.abc import Iterator, Sequence
from typing import Any, Protocol, SupportsIndex, TypeVar, final, overload

from typing_extensions import CapsuleType

import numpy
import numpy.dtypes
import pandas
import polars
import pyarrow
import pyarrow.lib

__version__: str

# Every identifier's reasons' texts: each identifier's categories are some of them, in this order.
REASONS: tuple[str, str, str, str, str, str, str, str, str]
# The findings' texts, in the order of their categories.
FINDINGS: tuple[str, str, str, str]

# What an exporter is handed, at the narrowest: a requested schema is a
# PyCapsule, and an exporter typed to take only that (pyarrow's stubs) must
# match as well as one that takes any object.
class _ArrowArrayExport(Protocol):
    def __arrow_c_array__(self, requested_schema: CapsuleType | None = None) -> tuple[object, object]: ...

class _ArrowStreamExport(Protocol):
    def __arrow_c_stream__(self, requested_schema: CapsuleType | None = None) -> object: ...

class _DuckDBConnection(Protocol):
    def load_extension(self, extension: str) -> None: ...

class _PolarsSeries(_ArrowStreamExport, Protocol):
    def n_chunks(self) -> int: ...

class _PandasSeries(Protocol):
    @property
    def array(self) -> Any: ...
    @property
    def index(self) -> Any: ...

class _PyarrowChunkedArray(_ArrowStreamExport, Protocol):
    @property
    def num_chunks(self) -> int: ...

class _PyarrowArray(_ArrowArrayExport, Protocol):
    def buffers(self) -> list[Any]: ...

_T_co = TypeVar("_T_co", covariant=True)

# A sequence that is not a str: a str is one text, and its __contains__
# takes only str where a list's takes any object.
class _Rows(Protocol[_T_co]):
    @overload
    def __getitem__(self, index: SupportsIndex, /) -> _T_co: ...
    @overload
    def __getitem__(self, index: slice, /) -> Sequence[_T_co]: ...
    def __contains__(self, value: object, /) -> bool: ...
    def __len__(self) -> int: ...
    def __iter__(self) -> Iterator[_T_co]: ...
    def index(self, value: Any, start: int = 0, stop: int = ..., /) -> int: ...
    def count(self, value: Any, /) -> int: ...

_Polars = TypeVar("_Polars", bound=_PolarsSeries)
_Pandas = TypeVar("_Pandas", bound=_PandasSeries)
_Chunked = TypeVar("_Chunked", bound=_PyarrowChunkedArray)
_Array = TypeVar("_Array", bound=_PyarrowArray)
_Export = TypeVar("_Export", bound=_ArrowArrayExport | _ArrowStreamExport)
_Shape = TypeVar("_Shape", bound=tuple[Any, ...])
_Shape_co = TypeVar("_Shape_co", bound=tuple[Any, ...], covariant=True)

# A numpy array of str, by what only numpy's arrays have (a numpy scalar
# lacks __array_finalize__, a pandas Series strides): without numpy
# installed its dtype reads as Any, and nothing else, a str least of all,
# has these.
class _NumpyText(Protocol[_Shape_co]):
    @property
    def shape(self) -> _Shape_co: ...
    @property
    def strides(self) -> tuple[int, ...]: ...
    @property
    def dtype(self) -> numpy.dtype[numpy.str_] | numpy.dtypes.StringDType: ...
    def __array_finalize__(self, obj: Any, /) -> None: ...

_NumpyAnswers = numpy.ndarray[_Shape, numpy.dtype[numpy.bool_]]
_NumpyReasons = numpy.ndarray[_Shape, numpy.dtypes.StringDType]
_NumpyTexts = numpy.ndarray[_Shape, numpy.dtypes.StringDType]
_PyarrowReasons = pyarrow.DictionaryArray[pyarrow.lib.Int8Type, pyarrow.lib.StringType]
_PyarrowReason = pyarrow.DictionaryScalar[pyarrow.lib.Int8Type, pyarrow.lib.StringType]

@final
class BooleanColumn:
    """The answers for a column, one per row (True, False, or missing where
    the row was), as Arrow booleans: pass it to pyarrow.array, polars.Series,
    pandas.Series.from_arrow or any consumer of the Arrow PyCapsule interface."""

    def __len__(self) -> int: ...
    def __arrow_c_array__(self, requested_schema: object | None = None) -> tuple[object, object]:
        """The answers as one Arrow array: a pair of PyCapsules, schema and array."""

    def __arrow_c_stream__(self, requested_schema: object | None = None) -> object:
        """The answers as an Arrow stream of arrays, one per chunk of the column: a PyCapsule."""

@final
class ReasonColumn:
    """The reasons for a column, one per row ("valid", "length", "repeated",
    "first check digit", "second check digit", or missing where the row was),
    as an Arrow dictionary of int8 indices into those five strings: pass it to
    pyarrow.array, polars.Series or any consumer of the Arrow PyCapsule
    interface."""

    def __len__(self) -> int: ...
    def __arrow_c_array__(self, requested_schema: object | None = None) -> tuple[object, object]:
        """The answers as one Arrow array: a pair of PyCapsules, schema and array."""

    def __arrow_c_stream__(self, requested_schema: object | None = None) -> object:
        """The answers as an Arrow stream of arrays, one per chunk of the column: a PyCapsule."""

@final
class FindingColumn:
    """The findings for a column, one per row ("none", "masked", "lost leading
    zeros", "number as text", or missing where the row was), as an Arrow
    dictionary of int8 indices into those four strings: pass it to
    pyarrow.array, polars.Series or any consumer of the Arrow PyCapsule
    interface."""

    def __len__(self) -> int: ...
    def __arrow_c_array__(self, requested_schema: object | None = None) -> tuple[object, object]:
        """The answers as one Arrow array: a pair of PyCapsules, schema and array."""

    def __arrow_c_stream__(self, requested_schema: object | None = None) -> object:
        """The answers as an Arrow stream of arrays, one per chunk of the column: a PyCapsule."""

@final
class TextColumn:
    """The texts for a column, one per row (a valid row's form, missing for any
    other row), as Arrow strings: pass it to pyarrow.array, polars.Series or
    any consumer of the Arrow PyCapsule interface."""

    def __len__(self) -> int: ...
    def __arrow_c_array__(self, requested_schema: object | None = None) -> tuple[object, object]:
        """The answers as one Arrow array: a pair of PyCapsules, schema and array."""

    def __arrow_c_stream__(self, requested_schema: object | None = None) -> object:
        """The answers as an Arrow stream of arrays, one per chunk of the column: a PyCapsule."""

# Made by scripts/stubs.py from the module's tables: edit the tables, not what follows.

__all__ = [
    "BooleanColumn",
    "FINDINGS",
    "FindingColumn",
    "REASONS",
    "ReasonColumn",
    "TextColumn",
    "explain_certidao_vorn",
    "explain_cnh_vorn",
    "explain_cnj_vorn",
    "explain_cnpj_vorn",
    "explain_cns_vorn",
    "explain_cpf_or_cnpj_vorn",
    "explain_cpf_vorn",
    "explain_pis_vorn",
    "explain_renavam_vorn",
    "explain_titulo_vorn",
    "findings_certidao_vorn",
    "findings_cnh_vorn",
    "findings_cnj_vorn",
    "findings_cnpj_vorn",
    "findings_cns_vorn",
    "findings_cpf_vorn",
    "findings_pis_vorn",
    "findings_renavam_vorn",
    "findings_titulo_vorn",
    "format_certidao_vorn",
    "format_cnh_vorn",
    "format_cnj_vorn",
    "format_cnpj_vorn",
    "format_cns_vorn",
    "format_cpf_or_cnpj_vorn",
    "format_cpf_vorn",
    "format_pis_vorn",
    "format_renavam_vorn",
    "format_titulo_vorn",
    "generate_certidao_vorn",
    "generate_cnh_vorn",
    "generate_cnj_vorn",
    "generate_cnpj_vorn",
    "generate_cns_vorn",
    "generate_cpf_vorn",
    "generate_pis_vorn",
    "generate_renavam_vorn",
    "generate_titulo_vorn",
    "load_duckdb_extension",
    "mask_cpf_vorn",
    "normalize_certidao_vorn",
    "normalize_cnh_vorn",
    "normalize_cnj_vorn",
    "normalize_cnpj_vorn",
    "normalize_cns_vorn",
    "normalize_cpf_or_cnpj_vorn",
    "normalize_cpf_vorn",
    "normalize_pis_vorn",
    "normalize_renavam_vorn",
    "normalize_titulo_vorn",
    "validate_certidao_vorn",
    "validate_cnh_vorn",
    "validate_cnj_vorn",
    "validate_cnpj_vorn",
    "validate_cns_vorn",
    "validate_cpf_or_cnpj_vorn",
    "validate_cpf_vorn",
    "validate_pis_vorn",
    "validate_renavam_vorn",
    "validate_titulo_vorn",
]

def load_duckdb_extension(connection: _DuckDBConnection) -> None:
    """Loads dakvolm's DuckDB extension, which ships beside this module, into `connection` (a
    duckdb.DuckDBPyConnection). SQL then has, each NULL for NULL and with the rules of dakvolm:
    valid_cpf(VARCHAR[, BOOLEAN]), valid_cnpj(VARCHAR[, BOOLEAN]), valid_pis(VARCHAR[, BOOLEAN]), valid_titulo(VARCHAR[, BOOLEAN]), valid_cnh(VARCHAR[, BOOLEAN]), valid_cns(VARCHAR[, BOOLEAN]), valid_renavam(VARCHAR[, BOOLEAN]), valid_certidao(VARCHAR[, BOOLEAN]), valid_cnj(VARCHAR[, BOOLEAN]) and valid_cpf_or_cnpj(VARCHAR[, BOOLEAN]), BOOLEAN;
    explain_cpf(VARCHAR[, BOOLEAN]), explain_cnpj(VARCHAR[, BOOLEAN]), explain_pis(VARCHAR[, BOOLEAN]), explain_titulo(VARCHAR[, BOOLEAN]), explain_cnh(VARCHAR[, BOOLEAN]), explain_cns(VARCHAR[, BOOLEAN]), explain_renavam(VARCHAR[, BOOLEAN]), explain_certidao(VARCHAR[, BOOLEAN]), explain_cnj(VARCHAR[, BOOLEAN]) and explain_cpf_or_cnpj(VARCHAR[, BOOLEAN]), the reason each row is or is not valid, an ENUM of the texts explain_cpf_vorn gives;
    normalize_cpf(VARCHAR[, BOOLEAN]), normalize_cnpj(VARCHAR[, BOOLEAN]), normalize_pis(VARCHAR[, BOOLEAN]), normalize_titulo(VARCHAR[, BOOLEAN]), normalize_cnh(VARCHAR[, BOOLEAN]), normalize_cns(VARCHAR[, BOOLEAN]), normalize_renavam(VARCHAR[, BOOLEAN]), normalize_certidao(VARCHAR[, BOOLEAN]), normalize_cnj(VARCHAR[, BOOLEAN]) and normalize_cpf_or_cnpj(VARCHAR[, BOOLEAN]), format_cpf(VARCHAR[, BOOLEAN]), format_cnpj(VARCHAR[, BOOLEAN]), format_pis(VARCHAR[, BOOLEAN]), format_titulo(VARCHAR[, BOOLEAN]), format_cnh(VARCHAR[, BOOLEAN]), format_cns(VARCHAR[, BOOLEAN]), format_renavam(VARCHAR[, BOOLEAN]), format_certidao(VARCHAR[, BOOLEAN]), format_cnj(VARCHAR[, BOOLEAN]) and format_cpf_or_cnpj(VARCHAR[, BOOLEAN]) and mask_cpf(VARCHAR[, BOOLEAN]), a valid row's form, VARCHAR, NULL for any other row;
    findings_cpf(VARCHAR[, BOOLEAN]), findings_cnpj(VARCHAR[, BOOLEAN]), findings_pis(VARCHAR[, BOOLEAN]), findings_titulo(VARCHAR[, BOOLEAN]), findings_cnh(VARCHAR[, BOOLEAN]), findings_cns(VARCHAR[, BOOLEAN]), findings_renavam(VARCHAR[, BOOLEAN]), findings_certidao(VARCHAR[, BOOLEAN]) and findings_cnj(VARCHAR[, BOOLEAN]), an ENUM of the texts findings_cpf_vorn gives.
    The BOOLEAN argument, where given, is pad_zeros. All are checked a vector at a time in DuckDB's own
    threads.

    The extension is not signed by DuckDB: the connection must allow unsigned extensions,
    duckdb.connect(config={"allow_unsigned_extensions": True}); otherwise DuckDB's own error is raised,
    with a note that says so. The file is checked against the SHA-256 it was built with before DuckDB
    loads it: a file that differs (damaged or replaced) raises OSError, naming it. Returns None.
    """

def generate_certidao_vorn(n: int, *, seed: int = 0) -> list[str]:
    """A list of n distinct valid certidão numbers, as 32 digits without separators, for test data: the same
    list for the same seed (an int, taken modulo 2**64) on any machine, spread over every number
    there is. Raises ValueError for n below 0 or above the number of distinct ones it
    generates.
    """

def generate_cnh_vorn(n: int, *, seed: int = 0) -> list[str]:
    """A list of n distinct valid CNH numbers, as 11 digits without separators, for test data: the same
    list for the same seed (an int, taken modulo 2**64) on any machine, spread over every number
    there is. Raises ValueError for n below 0 or above the number of distinct ones it
    generates.
    """

def generate_cnj_vorn(n: int, *, seed: int = 0) -> list[str]:
    """A list of n distinct valid CNJ numbers, as 20 digits without separators, for test data: the same
    list for the same seed (an int, taken modulo 2**64) on any machine, spread over every number
    there is. Raises ValueError for n below 0 or above the number of distinct ones it
    generates.
    """

def generate_cnpj_vorn(n: int, *, seed: int = 0, letters: bool = True) -> list[str]:
    """A list of n distinct valid CNPJ numbers, as 14 digits and letters without separators, for test data: the same
    list for the same seed (an int, taken modulo 2**64) on any machine, spread over every number
    there is. With letters=False, digits alone; with letters=True (the default), digits and letters in every position but the check digits. Raises ValueError for n below 0 or above the number of distinct ones it
    generates.
    """

def generate_cns_vorn(n: int, *, seed: int = 0) -> list[str]:
    """A list of n distinct valid CNS numbers, as 15 digits without separators, for test data: the same
    list for the same seed (an int, taken modulo 2**64) on any machine, spread over every number
    there is. Raises ValueError for n below 0 or above the number of distinct ones it
    generates.
    """

def generate_cpf_vorn(n: int, *, seed: int = 0) -> list[str]:
    """A list of n distinct valid CPF numbers, as 11 digits without separators, for test data: the same
    list for the same seed (an int, taken modulo 2**64) on any machine, spread over every number
    there is. Raises ValueError for n below 0 or above the number of distinct ones it
    generates.
    """

def generate_pis_vorn(n: int, *, seed: int = 0) -> list[str]:
    """A list of n distinct valid PIS numbers, as 11 digits without separators, for test data: the same
    list for the same seed (an int, taken modulo 2**64) on any machine, spread over every number
    there is. Raises ValueError for n below 0 or above the number of distinct ones it
    generates.
    """

def generate_renavam_vorn(n: int, *, seed: int = 0) -> list[str]:
    """A list of n distinct valid RENAVAM numbers, as 11 digits without separators, for test data: the same
    list for the same seed (an int, taken modulo 2**64) on any machine, spread over every number
    there is. Raises ValueError for n below 0 or above the number of distinct ones it
    generates.
    """

def generate_titulo_vorn(n: int, *, seed: int = 0) -> list[str]:
    """A list of n distinct valid título numbers, as 12 digits without separators, for test data: the same
    list for the same seed (an int, taken modulo 2**64) on any machine, spread over every number
    there is. Raises ValueError for n below 0 or above the number of distinct ones it
    generates.
    """

@overload
def explain_certidao_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Why each row of `column` is or is not a valid certidão: the first step of the check of
    validate_certidao_vorn that the row fails, in this order, one of
      "length"              (other than 32 digits),
      "first check digit",
      "second check digit",
    or "valid" where it fails none: exactly where validate_certidao_vorn answers True. A missing row
    gives a missing reason.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The reasons come in the same kind of container, as categories of those texts, "valid" first, in
    that order:
    - pyarrow Array -> pyarrow DictionaryArray of int8 indices into those strings; ChunkedArray ->
      ChunkedArray, chunk for chunk;
    - polars Series -> polars Series of the same name, of the polars Enum of them;
    - pandas Series -> pandas Series of the same index and name, of the "category" dtype with them;
    - numpy array -> numpy StringDType array of the same shape; a missing StringDType element is its
      na_object, and the array keeps its dtype;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> ReasonColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def explain_certidao_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def explain_certidao_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[_PyarrowReason]: ...  # type: ignore[overload-overlap]
@overload
def explain_certidao_vorn(column: _Array, *, pad_zeros: bool = False) -> _PyarrowReasons: ...  # type: ignore[overload-overlap]
@overload
def explain_certidao_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def explain_certidao_vorn(column: _Export, *, pad_zeros: bool = False) -> ReasonColumn: ...
@overload
def explain_certidao_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyReasons[_Shape]: ...

@overload
def explain_cnh_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Why each row of `column` is or is not a valid CNH: the first step of the check of
    validate_cnh_vorn that the row fails, in this order, one of
      "length"              (other than 11 digits),
      "first check digit",
      "second check digit",
    or "valid" where it fails none: exactly where validate_cnh_vorn answers True. A missing row
    gives a missing reason.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The reasons come in the same kind of container, as categories of those texts, "valid" first, in
    that order:
    - pyarrow Array -> pyarrow DictionaryArray of int8 indices into those strings; ChunkedArray ->
      ChunkedArray, chunk for chunk;
    - polars Series -> polars Series of the same name, of the polars Enum of them;
    - pandas Series -> pandas Series of the same index and name, of the "category" dtype with them;
    - numpy array -> numpy StringDType array of the same shape; a missing StringDType element is its
      na_object, and the array keeps its dtype;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> ReasonColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def explain_cnh_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def explain_cnh_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[_PyarrowReason]: ...  # type: ignore[overload-overlap]
@overload
def explain_cnh_vorn(column: _Array, *, pad_zeros: bool = False) -> _PyarrowReasons: ...  # type: ignore[overload-overlap]
@overload
def explain_cnh_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def explain_cnh_vorn(column: _Export, *, pad_zeros: bool = False) -> ReasonColumn: ...
@overload
def explain_cnh_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyReasons[_Shape]: ...

@overload
def explain_cnj_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Why each row of `column` is or is not a valid CNJ: the first step of the check of
    validate_cnj_vorn that the row fails, in this order, one of
      "length"              (other than 20 digits),
      "check digits",
    or "valid" where it fails none: exactly where validate_cnj_vorn answers True. A missing row
    gives a missing reason.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The reasons come in the same kind of container, as categories of those texts, "valid" first, in
    that order:
    - pyarrow Array -> pyarrow DictionaryArray of int8 indices into those strings; ChunkedArray ->
      ChunkedArray, chunk for chunk;
    - polars Series -> polars Series of the same name, of the polars Enum of them;
    - pandas Series -> pandas Series of the same index and name, of the "category" dtype with them;
    - numpy array -> numpy StringDType array of the same shape; a missing StringDType element is its
      na_object, and the array keeps its dtype;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> ReasonColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def explain_cnj_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def explain_cnj_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[_PyarrowReason]: ...  # type: ignore[overload-overlap]
@overload
def explain_cnj_vorn(column: _Array, *, pad_zeros: bool = False) -> _PyarrowReasons: ...  # type: ignore[overload-overlap]
@overload
def explain_cnj_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def explain_cnj_vorn(column: _Export, *, pad_zeros: bool = False) -> ReasonColumn: ...
@overload
def explain_cnj_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyReasons[_Shape]: ...

@overload
def explain_cnpj_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Why each row of `column` is or is not a valid CNPJ: the first step of the check of
    validate_cnpj_vorn that the row fails, in this order, one of
      "length"              (other than 14 digits and letters),
      "repeated"            (one character in every position),
      "first check digit",
      "second check digit",
    or "valid" where it fails none: exactly where validate_cnpj_vorn answers True. A missing row
    gives a missing reason.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The reasons come in the same kind of container, as categories of those texts, "valid" first, in
    that order:
    - pyarrow Array -> pyarrow DictionaryArray of int8 indices into those strings; ChunkedArray ->
      ChunkedArray, chunk for chunk;
    - polars Series -> polars Series of the same name, of the polars Enum of them;
    - pandas Series -> pandas Series of the same index and name, of the "category" dtype with them;
    - numpy array -> numpy StringDType array of the same shape; a missing StringDType element is its
      na_object, and the array keeps its dtype;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> ReasonColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def explain_cnpj_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def explain_cnpj_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[_PyarrowReason]: ...  # type: ignore[overload-overlap]
@overload
def explain_cnpj_vorn(column: _Array, *, pad_zeros: bool = False) -> _PyarrowReasons: ...  # type: ignore[overload-overlap]
@overload
def explain_cnpj_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def explain_cnpj_vorn(column: _Export, *, pad_zeros: bool = False) -> ReasonColumn: ...
@overload
def explain_cnpj_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyReasons[_Shape]: ...

@overload
def explain_cns_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Why each row of `column` is or is not a valid CNS: the first step of the check of
    validate_cns_vorn that the row fails, in this order, one of
      "length"              (other than 15 digits),
      "card kind"           (a first digit other than 1, 2, 7, 8 or 9),
      "check digit",
    or "valid" where it fails none: exactly where validate_cns_vorn answers True. A missing row
    gives a missing reason.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The reasons come in the same kind of container, as categories of those texts, "valid" first, in
    that order:
    - pyarrow Array -> pyarrow DictionaryArray of int8 indices into those strings; ChunkedArray ->
      ChunkedArray, chunk for chunk;
    - polars Series -> polars Series of the same name, of the polars Enum of them;
    - pandas Series -> pandas Series of the same index and name, of the "category" dtype with them;
    - numpy array -> numpy StringDType array of the same shape; a missing StringDType element is its
      na_object, and the array keeps its dtype;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> ReasonColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def explain_cns_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def explain_cns_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[_PyarrowReason]: ...  # type: ignore[overload-overlap]
@overload
def explain_cns_vorn(column: _Array, *, pad_zeros: bool = False) -> _PyarrowReasons: ...  # type: ignore[overload-overlap]
@overload
def explain_cns_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def explain_cns_vorn(column: _Export, *, pad_zeros: bool = False) -> ReasonColumn: ...
@overload
def explain_cns_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyReasons[_Shape]: ...

@overload
def explain_cpf_or_cnpj_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """What each row of `column` was read as and why it is or is not valid. A row whose digits and letters
    are 14 is read as a CNPJ; else one whose digits are 11 as a CPF; else it is neither, and its reason
    is "length". Each reading's reason is its check's first failing step, with the kind: one of
      "valid CPF", "valid CNPJ", "length",
      "CPF repeated", "CPF first check digit", "CPF second check digit",
      "CNPJ repeated", "CNPJ first check digit", "CNPJ second check digit".
    A missing row gives a missing reason.

    With the keyword pad_zeros=True, a row of ASCII digits alone, too few for either, is a CPF where
    padding it with zeros to 11 makes a valid one, else a CNPJ where padding it to 14 does.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    They come in the same kind of container, as categories of those texts, in that order:
    - pyarrow Array -> pyarrow DictionaryArray of int8 indices into the strings; ChunkedArray ->
      ChunkedArray, chunk for chunk;
    - polars Series -> polars Series of the same name, of the polars Enum of them;
    - pandas Series -> pandas Series of the same index and name, of the "category" dtype with them;
    - numpy array -> numpy StringDType array of the same shape; a missing StringDType element is its
      na_object, and the array keeps its dtype;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> ReasonColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def explain_cpf_or_cnpj_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def explain_cpf_or_cnpj_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[_PyarrowReason]: ...  # type: ignore[overload-overlap]
@overload
def explain_cpf_or_cnpj_vorn(column: _Array, *, pad_zeros: bool = False) -> _PyarrowReasons: ...  # type: ignore[overload-overlap]
@overload
def explain_cpf_or_cnpj_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def explain_cpf_or_cnpj_vorn(column: _Export, *, pad_zeros: bool = False) -> ReasonColumn: ...
@overload
def explain_cpf_or_cnpj_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyReasons[_Shape]: ...

@overload
def explain_cpf_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Why each row of `column` is or is not a valid CPF: the first step of the check of
    validate_cpf_vorn that the row fails, in this order, one of
      "length"              (other than 11 digits),
      "repeated"            (one character in every position),
      "first check digit",
      "second check digit",
    or "valid" where it fails none: exactly where validate_cpf_vorn answers True. A missing row
    gives a missing reason.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The reasons come in the same kind of container, as categories of those texts, "valid" first, in
    that order:
    - pyarrow Array -> pyarrow DictionaryArray of int8 indices into those strings; ChunkedArray ->
      ChunkedArray, chunk for chunk;
    - polars Series -> polars Series of the same name, of the polars Enum of them;
    - pandas Series -> pandas Series of the same index and name, of the "category" dtype with them;
    - numpy array -> numpy StringDType array of the same shape; a missing StringDType element is its
      na_object, and the array keeps its dtype;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> ReasonColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def explain_cpf_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def explain_cpf_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[_PyarrowReason]: ...  # type: ignore[overload-overlap]
@overload
def explain_cpf_vorn(column: _Array, *, pad_zeros: bool = False) -> _PyarrowReasons: ...  # type: ignore[overload-overlap]
@overload
def explain_cpf_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def explain_cpf_vorn(column: _Export, *, pad_zeros: bool = False) -> ReasonColumn: ...
@overload
def explain_cpf_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyReasons[_Shape]: ...

@overload
def explain_pis_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Why each row of `column` is or is not a valid PIS: the first step of the check of
    validate_pis_vorn that the row fails, in this order, one of
      "length"              (other than 11 digits),
      "check digit",
    or "valid" where it fails none: exactly where validate_pis_vorn answers True. A missing row
    gives a missing reason.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The reasons come in the same kind of container, as categories of those texts, "valid" first, in
    that order:
    - pyarrow Array -> pyarrow DictionaryArray of int8 indices into those strings; ChunkedArray ->
      ChunkedArray, chunk for chunk;
    - polars Series -> polars Series of the same name, of the polars Enum of them;
    - pandas Series -> pandas Series of the same index and name, of the "category" dtype with them;
    - numpy array -> numpy StringDType array of the same shape; a missing StringDType element is its
      na_object, and the array keeps its dtype;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> ReasonColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def explain_pis_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def explain_pis_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[_PyarrowReason]: ...  # type: ignore[overload-overlap]
@overload
def explain_pis_vorn(column: _Array, *, pad_zeros: bool = False) -> _PyarrowReasons: ...  # type: ignore[overload-overlap]
@overload
def explain_pis_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def explain_pis_vorn(column: _Export, *, pad_zeros: bool = False) -> ReasonColumn: ...
@overload
def explain_pis_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyReasons[_Shape]: ...

@overload
def explain_renavam_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Why each row of `column` is or is not a valid RENAVAM: the first step of the check of
    validate_renavam_vorn that the row fails, in this order, one of
      "length"              (other than 11 digits),
      "check digit",
    or "valid" where it fails none: exactly where validate_renavam_vorn answers True. A missing row
    gives a missing reason.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The reasons come in the same kind of container, as categories of those texts, "valid" first, in
    that order:
    - pyarrow Array -> pyarrow DictionaryArray of int8 indices into those strings; ChunkedArray ->
      ChunkedArray, chunk for chunk;
    - polars Series -> polars Series of the same name, of the polars Enum of them;
    - pandas Series -> pandas Series of the same index and name, of the "category" dtype with them;
    - numpy array -> numpy StringDType array of the same shape; a missing StringDType element is its
      na_object, and the array keeps its dtype;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> ReasonColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def explain_renavam_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def explain_renavam_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[_PyarrowReason]: ...  # type: ignore[overload-overlap]
@overload
def explain_renavam_vorn(column: _Array, *, pad_zeros: bool = False) -> _PyarrowReasons: ...  # type: ignore[overload-overlap]
@overload
def explain_renavam_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def explain_renavam_vorn(column: _Export, *, pad_zeros: bool = False) -> ReasonColumn: ...
@overload
def explain_renavam_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyReasons[_Shape]: ...

@overload
def explain_titulo_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Why each row of `column` is or is not a valid título: the first step of the check of
    validate_titulo_vorn that the row fails, in this order, one of
      "length"              (other than 12 digits),
      "state code"          (digits 9 and 10 other than 01 to 28),
      "first check digit",
      "second check digit",
    or "valid" where it fails none: exactly where validate_titulo_vorn answers True. A missing row
    gives a missing reason.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The reasons come in the same kind of container, as categories of those texts, "valid" first, in
    that order:
    - pyarrow Array -> pyarrow DictionaryArray of int8 indices into those strings; ChunkedArray ->
      ChunkedArray, chunk for chunk;
    - polars Series -> polars Series of the same name, of the polars Enum of them;
    - pandas Series -> pandas Series of the same index and name, of the "category" dtype with them;
    - numpy array -> numpy StringDType array of the same shape; a missing StringDType element is its
      na_object, and the array keeps its dtype;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> ReasonColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def explain_titulo_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def explain_titulo_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[_PyarrowReason]: ...  # type: ignore[overload-overlap]
@overload
def explain_titulo_vorn(column: _Array, *, pad_zeros: bool = False) -> _PyarrowReasons: ...  # type: ignore[overload-overlap]
@overload
def explain_titulo_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def explain_titulo_vorn(column: _Export, *, pad_zeros: bool = False) -> ReasonColumn: ...
@overload
def explain_titulo_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyReasons[_Shape]: ...

@overload
def findings_certidao_vorn(column: _Pandas) -> pandas.Series[str]:
    """What each row of `column` shows of how it was written, read as a certidão, valid or not, beside
    its reason; one of
      "masked"             (it holds * where characters would be, as published),
      "lost leading zeros" (ASCII digits alone, too few, valid once left-padded with zeros),
      "number as text"     (a float's writing: digits then .0, or an exponent, as 1.23457E+10),
    or "none". A missing row gives a missing finding.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    They come in the same kind of container, as categories of those texts, in that order:
    - pyarrow Array -> pyarrow DictionaryArray of int8 indices into the strings; ChunkedArray ->
      ChunkedArray, chunk for chunk;
    - polars Series -> polars Series of the same name, of the polars Enum of them;
    - pandas Series -> pandas Series of the same index and name, of the "category" dtype with them;
    - numpy array -> numpy StringDType array of the same shape; a missing StringDType element is its
      na_object, and the array keeps its dtype;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> FindingColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def findings_certidao_vorn(column: _Rows[str | None]) -> list[str | None]: ...
@overload
def findings_certidao_vorn(column: _Chunked) -> pyarrow.ChunkedArray[_PyarrowReason]: ...  # type: ignore[overload-overlap]
@overload
def findings_certidao_vorn(column: _Array) -> _PyarrowReasons: ...  # type: ignore[overload-overlap]
@overload
def findings_certidao_vorn(column: _Polars) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def findings_certidao_vorn(column: _Export) -> FindingColumn: ...
@overload
def findings_certidao_vorn(column: _NumpyText[_Shape]) -> _NumpyReasons[_Shape]: ...

@overload
def findings_cnh_vorn(column: _Pandas) -> pandas.Series[str]:
    """What each row of `column` shows of how it was written, read as a CNH, valid or not, beside
    its reason; one of
      "masked"             (it holds * where characters would be, as published),
      "lost leading zeros" (ASCII digits alone, too few, valid once left-padded with zeros),
      "number as text"     (a float's writing: digits then .0, or an exponent, as 1.23457E+10),
    or "none". A missing row gives a missing finding.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    They come in the same kind of container, as categories of those texts, in that order:
    - pyarrow Array -> pyarrow DictionaryArray of int8 indices into the strings; ChunkedArray ->
      ChunkedArray, chunk for chunk;
    - polars Series -> polars Series of the same name, of the polars Enum of them;
    - pandas Series -> pandas Series of the same index and name, of the "category" dtype with them;
    - numpy array -> numpy StringDType array of the same shape; a missing StringDType element is its
      na_object, and the array keeps its dtype;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> FindingColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def findings_cnh_vorn(column: _Rows[str | None]) -> list[str | None]: ...
@overload
def findings_cnh_vorn(column: _Chunked) -> pyarrow.ChunkedArray[_PyarrowReason]: ...  # type: ignore[overload-overlap]
@overload
def findings_cnh_vorn(column: _Array) -> _PyarrowReasons: ...  # type: ignore[overload-overlap]
@overload
def findings_cnh_vorn(column: _Polars) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def findings_cnh_vorn(column: _Export) -> FindingColumn: ...
@overload
def findings_cnh_vorn(column: _NumpyText[_Shape]) -> _NumpyReasons[_Shape]: ...

@overload
def findings_cnj_vorn(column: _Pandas) -> pandas.Series[str]:
    """What each row of `column` shows of how it was written, read as a CNJ, valid or not, beside
    its reason; one of
      "masked"             (it holds * where characters would be, as published),
      "lost leading zeros" (ASCII digits alone, too few, valid once left-padded with zeros),
      "number as text"     (a float's writing: digits then .0, or an exponent, as 1.23457E+10),
    or "none". A missing row gives a missing finding.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    They come in the same kind of container, as categories of those texts, in that order:
    - pyarrow Array -> pyarrow DictionaryArray of int8 indices into the strings; ChunkedArray ->
      ChunkedArray, chunk for chunk;
    - polars Series -> polars Series of the same name, of the polars Enum of them;
    - pandas Series -> pandas Series of the same index and name, of the "category" dtype with them;
    - numpy array -> numpy StringDType array of the same shape; a missing StringDType element is its
      na_object, and the array keeps its dtype;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> FindingColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def findings_cnj_vorn(column: _Rows[str | None]) -> list[str | None]: ...
@overload
def findings_cnj_vorn(column: _Chunked) -> pyarrow.ChunkedArray[_PyarrowReason]: ...  # type: ignore[overload-overlap]
@overload
def findings_cnj_vorn(column: _Array) -> _PyarrowReasons: ...  # type: ignore[overload-overlap]
@overload
def findings_cnj_vorn(column: _Polars) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def findings_cnj_vorn(column: _Export) -> FindingColumn: ...
@overload
def findings_cnj_vorn(column: _NumpyText[_Shape]) -> _NumpyReasons[_Shape]: ...

@overload
def findings_cnpj_vorn(column: _Pandas) -> pandas.Series[str]:
    """What each row of `column` shows of how it was written, read as a CNPJ, valid or not, beside
    its reason; one of
      "masked"             (it holds * where characters would be, as published),
      "lost leading zeros" (ASCII digits alone, too few, valid once left-padded with zeros),
      "number as text"     (a float's writing: digits then .0, or an exponent, as 1.23457E+10),
    or "none". A missing row gives a missing finding.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    They come in the same kind of container, as categories of those texts, in that order:
    - pyarrow Array -> pyarrow DictionaryArray of int8 indices into the strings; ChunkedArray ->
      ChunkedArray, chunk for chunk;
    - polars Series -> polars Series of the same name, of the polars Enum of them;
    - pandas Series -> pandas Series of the same index and name, of the "category" dtype with them;
    - numpy array -> numpy StringDType array of the same shape; a missing StringDType element is its
      na_object, and the array keeps its dtype;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> FindingColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def findings_cnpj_vorn(column: _Rows[str | None]) -> list[str | None]: ...
@overload
def findings_cnpj_vorn(column: _Chunked) -> pyarrow.ChunkedArray[_PyarrowReason]: ...  # type: ignore[overload-overlap]
@overload
def findings_cnpj_vorn(column: _Array) -> _PyarrowReasons: ...  # type: ignore[overload-overlap]
@overload
def findings_cnpj_vorn(column: _Polars) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def findings_cnpj_vorn(column: _Export) -> FindingColumn: ...
@overload
def findings_cnpj_vorn(column: _NumpyText[_Shape]) -> _NumpyReasons[_Shape]: ...

@overload
def findings_cns_vorn(column: _Pandas) -> pandas.Series[str]:
    """What each row of `column` shows of how it was written, read as a CNS, valid or not, beside
    its reason; one of
      "masked"             (it holds * where characters would be, as published),
      "lost leading zeros" (ASCII digits alone, too few, valid once left-padded with zeros),
      "number as text"     (a float's writing: digits then .0, or an exponent, as 1.23457E+10),
    or "none". A missing row gives a missing finding.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    They come in the same kind of container, as categories of those texts, in that order:
    - pyarrow Array -> pyarrow DictionaryArray of int8 indices into the strings; ChunkedArray ->
      ChunkedArray, chunk for chunk;
    - polars Series -> polars Series of the same name, of the polars Enum of them;
    - pandas Series -> pandas Series of the same index and name, of the "category" dtype with them;
    - numpy array -> numpy StringDType array of the same shape; a missing StringDType element is its
      na_object, and the array keeps its dtype;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> FindingColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def findings_cns_vorn(column: _Rows[str | None]) -> list[str | None]: ...
@overload
def findings_cns_vorn(column: _Chunked) -> pyarrow.ChunkedArray[_PyarrowReason]: ...  # type: ignore[overload-overlap]
@overload
def findings_cns_vorn(column: _Array) -> _PyarrowReasons: ...  # type: ignore[overload-overlap]
@overload
def findings_cns_vorn(column: _Polars) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def findings_cns_vorn(column: _Export) -> FindingColumn: ...
@overload
def findings_cns_vorn(column: _NumpyText[_Shape]) -> _NumpyReasons[_Shape]: ...

@overload
def findings_cpf_vorn(column: _Pandas) -> pandas.Series[str]:
    """What each row of `column` shows of how it was written, read as a CPF, valid or not, beside
    its reason; one of
      "masked"             (it holds * where characters would be, as published),
      "lost leading zeros" (ASCII digits alone, too few, valid once left-padded with zeros),
      "number as text"     (a float's writing: digits then .0, or an exponent, as 1.23457E+10),
    or "none". A missing row gives a missing finding.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    They come in the same kind of container, as categories of those texts, in that order:
    - pyarrow Array -> pyarrow DictionaryArray of int8 indices into the strings; ChunkedArray ->
      ChunkedArray, chunk for chunk;
    - polars Series -> polars Series of the same name, of the polars Enum of them;
    - pandas Series -> pandas Series of the same index and name, of the "category" dtype with them;
    - numpy array -> numpy StringDType array of the same shape; a missing StringDType element is its
      na_object, and the array keeps its dtype;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> FindingColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def findings_cpf_vorn(column: _Rows[str | None]) -> list[str | None]: ...
@overload
def findings_cpf_vorn(column: _Chunked) -> pyarrow.ChunkedArray[_PyarrowReason]: ...  # type: ignore[overload-overlap]
@overload
def findings_cpf_vorn(column: _Array) -> _PyarrowReasons: ...  # type: ignore[overload-overlap]
@overload
def findings_cpf_vorn(column: _Polars) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def findings_cpf_vorn(column: _Export) -> FindingColumn: ...
@overload
def findings_cpf_vorn(column: _NumpyText[_Shape]) -> _NumpyReasons[_Shape]: ...

@overload
def findings_pis_vorn(column: _Pandas) -> pandas.Series[str]:
    """What each row of `column` shows of how it was written, read as a PIS, valid or not, beside
    its reason; one of
      "masked"             (it holds * where characters would be, as published),
      "lost leading zeros" (ASCII digits alone, too few, valid once left-padded with zeros),
      "number as text"     (a float's writing: digits then .0, or an exponent, as 1.23457E+10),
    or "none". A missing row gives a missing finding.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    They come in the same kind of container, as categories of those texts, in that order:
    - pyarrow Array -> pyarrow DictionaryArray of int8 indices into the strings; ChunkedArray ->
      ChunkedArray, chunk for chunk;
    - polars Series -> polars Series of the same name, of the polars Enum of them;
    - pandas Series -> pandas Series of the same index and name, of the "category" dtype with them;
    - numpy array -> numpy StringDType array of the same shape; a missing StringDType element is its
      na_object, and the array keeps its dtype;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> FindingColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def findings_pis_vorn(column: _Rows[str | None]) -> list[str | None]: ...
@overload
def findings_pis_vorn(column: _Chunked) -> pyarrow.ChunkedArray[_PyarrowReason]: ...  # type: ignore[overload-overlap]
@overload
def findings_pis_vorn(column: _Array) -> _PyarrowReasons: ...  # type: ignore[overload-overlap]
@overload
def findings_pis_vorn(column: _Polars) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def findings_pis_vorn(column: _Export) -> FindingColumn: ...
@overload
def findings_pis_vorn(column: _NumpyText[_Shape]) -> _NumpyReasons[_Shape]: ...

@overload
def findings_renavam_vorn(column: _Pandas) -> pandas.Series[str]:
    """What each row of `column` shows of how it was written, read as a RENAVAM, valid or not, beside
    its reason; one of
      "masked"             (it holds * where characters would be, as published),
      "lost leading zeros" (ASCII digits alone, too few, valid once left-padded with zeros),
      "number as text"     (a float's writing: digits then .0, or an exponent, as 1.23457E+10),
    or "none". A missing row gives a missing finding.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    They come in the same kind of container, as categories of those texts, in that order:
    - pyarrow Array -> pyarrow DictionaryArray of int8 indices into the strings; ChunkedArray ->
      ChunkedArray, chunk for chunk;
    - polars Series -> polars Series of the same name, of the polars Enum of them;
    - pandas Series -> pandas Series of the same index and name, of the "category" dtype with them;
    - numpy array -> numpy StringDType array of the same shape; a missing StringDType element is its
      na_object, and the array keeps its dtype;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> FindingColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def findings_renavam_vorn(column: _Rows[str | None]) -> list[str | None]: ...
@overload
def findings_renavam_vorn(column: _Chunked) -> pyarrow.ChunkedArray[_PyarrowReason]: ...  # type: ignore[overload-overlap]
@overload
def findings_renavam_vorn(column: _Array) -> _PyarrowReasons: ...  # type: ignore[overload-overlap]
@overload
def findings_renavam_vorn(column: _Polars) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def findings_renavam_vorn(column: _Export) -> FindingColumn: ...
@overload
def findings_renavam_vorn(column: _NumpyText[_Shape]) -> _NumpyReasons[_Shape]: ...

@overload
def findings_titulo_vorn(column: _Pandas) -> pandas.Series[str]:
    """What each row of `column` shows of how it was written, read as a título, valid or not, beside
    its reason; one of
      "masked"             (it holds * where characters would be, as published),
      "lost leading zeros" (ASCII digits alone, too few, valid once left-padded with zeros),
      "number as text"     (a float's writing: digits then .0, or an exponent, as 1.23457E+10),
    or "none". A missing row gives a missing finding.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    They come in the same kind of container, as categories of those texts, in that order:
    - pyarrow Array -> pyarrow DictionaryArray of int8 indices into the strings; ChunkedArray ->
      ChunkedArray, chunk for chunk;
    - polars Series -> polars Series of the same name, of the polars Enum of them;
    - pandas Series -> pandas Series of the same index and name, of the "category" dtype with them;
    - numpy array -> numpy StringDType array of the same shape; a missing StringDType element is its
      na_object, and the array keeps its dtype;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> FindingColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def findings_titulo_vorn(column: _Rows[str | None]) -> list[str | None]: ...
@overload
def findings_titulo_vorn(column: _Chunked) -> pyarrow.ChunkedArray[_PyarrowReason]: ...  # type: ignore[overload-overlap]
@overload
def findings_titulo_vorn(column: _Array) -> _PyarrowReasons: ...  # type: ignore[overload-overlap]
@overload
def findings_titulo_vorn(column: _Polars) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def findings_titulo_vorn(column: _Export) -> FindingColumn: ...
@overload
def findings_titulo_vorn(column: _NumpyText[_Shape]) -> _NumpyReasons[_Shape]: ...

@overload
def format_certidao_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Each row of `column` that holds a valid civil registry certificate (certidão) (as validate_certidao_vorn answers), written 000000 00 00 0000 0 00000 000 0000000 00;
    missing for any other row, so that nothing validate_certidao_vorn refuses passes through, and for a
    missing row.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The texts come in the same kind of container:
    - pyarrow Array -> pyarrow StringArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars String Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of pandas' "string" dtype;
    - numpy array -> numpy StringDType array of the same shape, whose na_object is the input's, or None;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> TextColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def format_certidao_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def format_certidao_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.StringScalar]: ...  # type: ignore[overload-overlap]
@overload
def format_certidao_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.StringArray: ...  # type: ignore[overload-overlap]
@overload
def format_certidao_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def format_certidao_vorn(column: _Export, *, pad_zeros: bool = False) -> TextColumn: ...
@overload
def format_certidao_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyTexts[_Shape]: ...

@overload
def format_cnh_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Each row of `column` that holds a valid CNH (driving licence) (as validate_cnh_vorn answers), written 00000000000;
    missing for any other row, so that nothing validate_cnh_vorn refuses passes through, and for a
    missing row.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The texts come in the same kind of container:
    - pyarrow Array -> pyarrow StringArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars String Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of pandas' "string" dtype;
    - numpy array -> numpy StringDType array of the same shape, whose na_object is the input's, or None;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> TextColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def format_cnh_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def format_cnh_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.StringScalar]: ...  # type: ignore[overload-overlap]
@overload
def format_cnh_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.StringArray: ...  # type: ignore[overload-overlap]
@overload
def format_cnh_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def format_cnh_vorn(column: _Export, *, pad_zeros: bool = False) -> TextColumn: ...
@overload
def format_cnh_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyTexts[_Shape]: ...

@overload
def format_cnj_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Each row of `column` that holds a valid case number of the courts (CNJ) (as validate_cnj_vorn answers), written 0000000-00.0000.0.00.0000;
    missing for any other row, so that nothing validate_cnj_vorn refuses passes through, and for a
    missing row.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The texts come in the same kind of container:
    - pyarrow Array -> pyarrow StringArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars String Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of pandas' "string" dtype;
    - numpy array -> numpy StringDType array of the same shape, whose na_object is the input's, or None;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> TextColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def format_cnj_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def format_cnj_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.StringScalar]: ...  # type: ignore[overload-overlap]
@overload
def format_cnj_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.StringArray: ...  # type: ignore[overload-overlap]
@overload
def format_cnj_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def format_cnj_vorn(column: _Export, *, pad_zeros: bool = False) -> TextColumn: ...
@overload
def format_cnj_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyTexts[_Shape]: ...

@overload
def format_cnpj_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Each row of `column` that holds a valid CNPJ, alphanumeric or all-digit (as validate_cnpj_vorn answers), written 00.000.000/0000-00;
    missing for any other row, so that nothing validate_cnpj_vorn refuses passes through, and for a
    missing row.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The texts come in the same kind of container:
    - pyarrow Array -> pyarrow StringArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars String Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of pandas' "string" dtype;
    - numpy array -> numpy StringDType array of the same shape, whose na_object is the input's, or None;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> TextColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def format_cnpj_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def format_cnpj_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.StringScalar]: ...  # type: ignore[overload-overlap]
@overload
def format_cnpj_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.StringArray: ...  # type: ignore[overload-overlap]
@overload
def format_cnpj_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def format_cnpj_vorn(column: _Export, *, pad_zeros: bool = False) -> TextColumn: ...
@overload
def format_cnpj_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyTexts[_Shape]: ...

@overload
def format_cns_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Each row of `column` that holds a valid CNS (health card) (as validate_cns_vorn answers), written 000 0000 0000 0000;
    missing for any other row, so that nothing validate_cns_vorn refuses passes through, and for a
    missing row.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The texts come in the same kind of container:
    - pyarrow Array -> pyarrow StringArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars String Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of pandas' "string" dtype;
    - numpy array -> numpy StringDType array of the same shape, whose na_object is the input's, or None;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> TextColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def format_cns_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def format_cns_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.StringScalar]: ...  # type: ignore[overload-overlap]
@overload
def format_cns_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.StringArray: ...  # type: ignore[overload-overlap]
@overload
def format_cns_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def format_cns_vorn(column: _Export, *, pad_zeros: bool = False) -> TextColumn: ...
@overload
def format_cns_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyTexts[_Shape]: ...

@overload
def format_cpf_or_cnpj_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Each row of `column` that holds a valid CPF or CNPJ, read by its shape (as validate_cpf_or_cnpj_vorn answers), written 000.000.000-00 or 00.000.000/0000-00;
    missing for any other row, so that nothing validate_cpf_or_cnpj_vorn refuses passes through, and for a
    missing row.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The texts come in the same kind of container:
    - pyarrow Array -> pyarrow StringArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars String Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of pandas' "string" dtype;
    - numpy array -> numpy StringDType array of the same shape, whose na_object is the input's, or None;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> TextColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def format_cpf_or_cnpj_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def format_cpf_or_cnpj_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.StringScalar]: ...  # type: ignore[overload-overlap]
@overload
def format_cpf_or_cnpj_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.StringArray: ...  # type: ignore[overload-overlap]
@overload
def format_cpf_or_cnpj_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def format_cpf_or_cnpj_vorn(column: _Export, *, pad_zeros: bool = False) -> TextColumn: ...
@overload
def format_cpf_or_cnpj_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyTexts[_Shape]: ...

@overload
def format_cpf_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Each row of `column` that holds a valid CPF (as validate_cpf_vorn answers), written 000.000.000-00;
    missing for any other row, so that nothing validate_cpf_vorn refuses passes through, and for a
    missing row.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The texts come in the same kind of container:
    - pyarrow Array -> pyarrow StringArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars String Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of pandas' "string" dtype;
    - numpy array -> numpy StringDType array of the same shape, whose na_object is the input's, or None;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> TextColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def format_cpf_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def format_cpf_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.StringScalar]: ...  # type: ignore[overload-overlap]
@overload
def format_cpf_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.StringArray: ...  # type: ignore[overload-overlap]
@overload
def format_cpf_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def format_cpf_vorn(column: _Export, *, pad_zeros: bool = False) -> TextColumn: ...
@overload
def format_cpf_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyTexts[_Shape]: ...

@overload
def format_pis_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Each row of `column` that holds a valid PIS/PASEP/NIT (as validate_pis_vorn answers), written 000.00000.00-0;
    missing for any other row, so that nothing validate_pis_vorn refuses passes through, and for a
    missing row.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The texts come in the same kind of container:
    - pyarrow Array -> pyarrow StringArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars String Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of pandas' "string" dtype;
    - numpy array -> numpy StringDType array of the same shape, whose na_object is the input's, or None;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> TextColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def format_pis_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def format_pis_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.StringScalar]: ...  # type: ignore[overload-overlap]
@overload
def format_pis_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.StringArray: ...  # type: ignore[overload-overlap]
@overload
def format_pis_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def format_pis_vorn(column: _Export, *, pad_zeros: bool = False) -> TextColumn: ...
@overload
def format_pis_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyTexts[_Shape]: ...

@overload
def format_renavam_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Each row of `column` that holds a valid RENAVAM (vehicle register) (as validate_renavam_vorn answers), written 00000000000;
    missing for any other row, so that nothing validate_renavam_vorn refuses passes through, and for a
    missing row.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The texts come in the same kind of container:
    - pyarrow Array -> pyarrow StringArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars String Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of pandas' "string" dtype;
    - numpy array -> numpy StringDType array of the same shape, whose na_object is the input's, or None;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> TextColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def format_renavam_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def format_renavam_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.StringScalar]: ...  # type: ignore[overload-overlap]
@overload
def format_renavam_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.StringArray: ...  # type: ignore[overload-overlap]
@overload
def format_renavam_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def format_renavam_vorn(column: _Export, *, pad_zeros: bool = False) -> TextColumn: ...
@overload
def format_renavam_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyTexts[_Shape]: ...

@overload
def format_titulo_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Each row of `column` that holds a valid voter's title (título de eleitor) (as validate_titulo_vorn answers), written 0000 0000 0000;
    missing for any other row, so that nothing validate_titulo_vorn refuses passes through, and for a
    missing row.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The texts come in the same kind of container:
    - pyarrow Array -> pyarrow StringArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars String Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of pandas' "string" dtype;
    - numpy array -> numpy StringDType array of the same shape, whose na_object is the input's, or None;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> TextColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def format_titulo_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def format_titulo_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.StringScalar]: ...  # type: ignore[overload-overlap]
@overload
def format_titulo_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.StringArray: ...  # type: ignore[overload-overlap]
@overload
def format_titulo_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def format_titulo_vorn(column: _Export, *, pad_zeros: bool = False) -> TextColumn: ...
@overload
def format_titulo_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyTexts[_Shape]: ...

@overload
def mask_cpf_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Each row of `column` that holds a valid CPF (as validate_cpf_vorn answers), masked for publication, written ***.000.000-**;
    missing for any other row, so that nothing validate_cpf_vorn refuses passes through, and for a
    missing row.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The texts come in the same kind of container:
    - pyarrow Array -> pyarrow StringArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars String Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of pandas' "string" dtype;
    - numpy array -> numpy StringDType array of the same shape, whose na_object is the input's, or None;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> TextColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def mask_cpf_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def mask_cpf_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.StringScalar]: ...  # type: ignore[overload-overlap]
@overload
def mask_cpf_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.StringArray: ...  # type: ignore[overload-overlap]
@overload
def mask_cpf_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def mask_cpf_vorn(column: _Export, *, pad_zeros: bool = False) -> TextColumn: ...
@overload
def mask_cpf_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyTexts[_Shape]: ...

@overload
def normalize_certidao_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Each row of `column` that holds a valid civil registry certificate (certidão) (as validate_certidao_vorn answers), as its kept characters alone (32 digits), the key two sources join on;
    missing for any other row, so that nothing validate_certidao_vorn refuses passes through, and for a
    missing row.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The texts come in the same kind of container:
    - pyarrow Array -> pyarrow StringArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars String Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of pandas' "string" dtype;
    - numpy array -> numpy StringDType array of the same shape, whose na_object is the input's, or None;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> TextColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def normalize_certidao_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def normalize_certidao_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.StringScalar]: ...  # type: ignore[overload-overlap]
@overload
def normalize_certidao_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.StringArray: ...  # type: ignore[overload-overlap]
@overload
def normalize_certidao_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def normalize_certidao_vorn(column: _Export, *, pad_zeros: bool = False) -> TextColumn: ...
@overload
def normalize_certidao_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyTexts[_Shape]: ...

@overload
def normalize_cnh_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Each row of `column` that holds a valid CNH (driving licence) (as validate_cnh_vorn answers), as its kept characters alone (11 digits), the key two sources join on;
    missing for any other row, so that nothing validate_cnh_vorn refuses passes through, and for a
    missing row.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The texts come in the same kind of container:
    - pyarrow Array -> pyarrow StringArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars String Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of pandas' "string" dtype;
    - numpy array -> numpy StringDType array of the same shape, whose na_object is the input's, or None;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> TextColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def normalize_cnh_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def normalize_cnh_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.StringScalar]: ...  # type: ignore[overload-overlap]
@overload
def normalize_cnh_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.StringArray: ...  # type: ignore[overload-overlap]
@overload
def normalize_cnh_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def normalize_cnh_vorn(column: _Export, *, pad_zeros: bool = False) -> TextColumn: ...
@overload
def normalize_cnh_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyTexts[_Shape]: ...

@overload
def normalize_cnj_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Each row of `column` that holds a valid case number of the courts (CNJ) (as validate_cnj_vorn answers), as its kept characters alone (20 digits), the key two sources join on;
    missing for any other row, so that nothing validate_cnj_vorn refuses passes through, and for a
    missing row.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The texts come in the same kind of container:
    - pyarrow Array -> pyarrow StringArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars String Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of pandas' "string" dtype;
    - numpy array -> numpy StringDType array of the same shape, whose na_object is the input's, or None;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> TextColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def normalize_cnj_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def normalize_cnj_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.StringScalar]: ...  # type: ignore[overload-overlap]
@overload
def normalize_cnj_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.StringArray: ...  # type: ignore[overload-overlap]
@overload
def normalize_cnj_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def normalize_cnj_vorn(column: _Export, *, pad_zeros: bool = False) -> TextColumn: ...
@overload
def normalize_cnj_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyTexts[_Shape]: ...

@overload
def normalize_cnpj_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Each row of `column` that holds a valid CNPJ, alphanumeric or all-digit (as validate_cnpj_vorn answers), as its kept characters alone (14 digits and letters; letters upper-cased), the key two sources join on;
    missing for any other row, so that nothing validate_cnpj_vorn refuses passes through, and for a
    missing row.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The texts come in the same kind of container:
    - pyarrow Array -> pyarrow StringArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars String Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of pandas' "string" dtype;
    - numpy array -> numpy StringDType array of the same shape, whose na_object is the input's, or None;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> TextColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def normalize_cnpj_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def normalize_cnpj_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.StringScalar]: ...  # type: ignore[overload-overlap]
@overload
def normalize_cnpj_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.StringArray: ...  # type: ignore[overload-overlap]
@overload
def normalize_cnpj_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def normalize_cnpj_vorn(column: _Export, *, pad_zeros: bool = False) -> TextColumn: ...
@overload
def normalize_cnpj_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyTexts[_Shape]: ...

@overload
def normalize_cns_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Each row of `column` that holds a valid CNS (health card) (as validate_cns_vorn answers), as its kept characters alone (15 digits), the key two sources join on;
    missing for any other row, so that nothing validate_cns_vorn refuses passes through, and for a
    missing row.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The texts come in the same kind of container:
    - pyarrow Array -> pyarrow StringArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars String Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of pandas' "string" dtype;
    - numpy array -> numpy StringDType array of the same shape, whose na_object is the input's, or None;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> TextColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def normalize_cns_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def normalize_cns_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.StringScalar]: ...  # type: ignore[overload-overlap]
@overload
def normalize_cns_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.StringArray: ...  # type: ignore[overload-overlap]
@overload
def normalize_cns_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def normalize_cns_vorn(column: _Export, *, pad_zeros: bool = False) -> TextColumn: ...
@overload
def normalize_cns_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyTexts[_Shape]: ...

@overload
def normalize_cpf_or_cnpj_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Each row of `column` that holds a valid CPF or CNPJ, read by its shape (as validate_cpf_or_cnpj_vorn answers), as its kept characters alone (14 digits and letters (a CNPJ) or 11 digits (a CPF); letters upper-cased), the key two sources join on;
    missing for any other row, so that nothing validate_cpf_or_cnpj_vorn refuses passes through, and for a
    missing row.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The texts come in the same kind of container:
    - pyarrow Array -> pyarrow StringArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars String Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of pandas' "string" dtype;
    - numpy array -> numpy StringDType array of the same shape, whose na_object is the input's, or None;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> TextColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def normalize_cpf_or_cnpj_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def normalize_cpf_or_cnpj_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.StringScalar]: ...  # type: ignore[overload-overlap]
@overload
def normalize_cpf_or_cnpj_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.StringArray: ...  # type: ignore[overload-overlap]
@overload
def normalize_cpf_or_cnpj_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def normalize_cpf_or_cnpj_vorn(column: _Export, *, pad_zeros: bool = False) -> TextColumn: ...
@overload
def normalize_cpf_or_cnpj_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyTexts[_Shape]: ...

@overload
def normalize_cpf_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Each row of `column` that holds a valid CPF (as validate_cpf_vorn answers), as its kept characters alone (11 digits), the key two sources join on;
    missing for any other row, so that nothing validate_cpf_vorn refuses passes through, and for a
    missing row.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The texts come in the same kind of container:
    - pyarrow Array -> pyarrow StringArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars String Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of pandas' "string" dtype;
    - numpy array -> numpy StringDType array of the same shape, whose na_object is the input's, or None;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> TextColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def normalize_cpf_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def normalize_cpf_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.StringScalar]: ...  # type: ignore[overload-overlap]
@overload
def normalize_cpf_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.StringArray: ...  # type: ignore[overload-overlap]
@overload
def normalize_cpf_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def normalize_cpf_vorn(column: _Export, *, pad_zeros: bool = False) -> TextColumn: ...
@overload
def normalize_cpf_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyTexts[_Shape]: ...

@overload
def normalize_pis_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Each row of `column` that holds a valid PIS/PASEP/NIT (as validate_pis_vorn answers), as its kept characters alone (11 digits), the key two sources join on;
    missing for any other row, so that nothing validate_pis_vorn refuses passes through, and for a
    missing row.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The texts come in the same kind of container:
    - pyarrow Array -> pyarrow StringArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars String Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of pandas' "string" dtype;
    - numpy array -> numpy StringDType array of the same shape, whose na_object is the input's, or None;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> TextColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def normalize_pis_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def normalize_pis_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.StringScalar]: ...  # type: ignore[overload-overlap]
@overload
def normalize_pis_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.StringArray: ...  # type: ignore[overload-overlap]
@overload
def normalize_pis_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def normalize_pis_vorn(column: _Export, *, pad_zeros: bool = False) -> TextColumn: ...
@overload
def normalize_pis_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyTexts[_Shape]: ...

@overload
def normalize_renavam_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Each row of `column` that holds a valid RENAVAM (vehicle register) (as validate_renavam_vorn answers), as its kept characters alone (11 digits), the key two sources join on;
    missing for any other row, so that nothing validate_renavam_vorn refuses passes through, and for a
    missing row.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The texts come in the same kind of container:
    - pyarrow Array -> pyarrow StringArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars String Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of pandas' "string" dtype;
    - numpy array -> numpy StringDType array of the same shape, whose na_object is the input's, or None;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> TextColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def normalize_renavam_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def normalize_renavam_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.StringScalar]: ...  # type: ignore[overload-overlap]
@overload
def normalize_renavam_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.StringArray: ...  # type: ignore[overload-overlap]
@overload
def normalize_renavam_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def normalize_renavam_vorn(column: _Export, *, pad_zeros: bool = False) -> TextColumn: ...
@overload
def normalize_renavam_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyTexts[_Shape]: ...

@overload
def normalize_titulo_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[str]:
    """Each row of `column` that holds a valid voter's title (título de eleitor) (as validate_titulo_vorn answers), as its kept characters alone (12 digits), the key two sources join on;
    missing for any other row, so that nothing validate_titulo_vorn refuses passes through, and for a
    missing row.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The texts come in the same kind of container:
    - pyarrow Array -> pyarrow StringArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars String Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of pandas' "string" dtype;
    - numpy array -> numpy StringDType array of the same shape, whose na_object is the input's, or None;
    - sequence -> list of str and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> TextColumn, which any Arrow consumer reads.
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def normalize_titulo_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[str | None]: ...
@overload
def normalize_titulo_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.StringScalar]: ...  # type: ignore[overload-overlap]
@overload
def normalize_titulo_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.StringArray: ...  # type: ignore[overload-overlap]
@overload
def normalize_titulo_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def normalize_titulo_vorn(column: _Export, *, pad_zeros: bool = False) -> TextColumn: ...
@overload
def normalize_titulo_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyTexts[_Shape]: ...

@overload
def validate_certidao_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[bool]:
    """Whether each row of `column` holds a valid civil registry certificate (certidão), by the rules of dakvolm_columns; a missing row
    gives a missing answer.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The answers come in the same kind of container:
    - pyarrow Array -> pyarrow BooleanArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of the nullable "boolean" dtype;
    - numpy array -> numpy bool array of the same shape; a missing StringDType element (its na_object)
      answers False, since a bool array holds no missing value;
    - sequence -> list of True, False and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> BooleanColumn, which any Arrow consumer reads
      (pyarrow.array, polars.Series, ...).
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def validate_certidao_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[bool | None]: ...
@overload
def validate_certidao_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.BooleanScalar]: ...  # type: ignore[overload-overlap]
@overload
def validate_certidao_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.BooleanArray: ...  # type: ignore[overload-overlap]
@overload
def validate_certidao_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def validate_certidao_vorn(column: _Export, *, pad_zeros: bool = False) -> BooleanColumn: ...
@overload
def validate_certidao_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyAnswers[_Shape]: ...

@overload
def validate_cnh_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[bool]:
    """Whether each row of `column` holds a valid CNH (driving licence), by the rules of dakvolm_columns; a missing row
    gives a missing answer.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The answers come in the same kind of container:
    - pyarrow Array -> pyarrow BooleanArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of the nullable "boolean" dtype;
    - numpy array -> numpy bool array of the same shape; a missing StringDType element (its na_object)
      answers False, since a bool array holds no missing value;
    - sequence -> list of True, False and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> BooleanColumn, which any Arrow consumer reads
      (pyarrow.array, polars.Series, ...).
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def validate_cnh_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[bool | None]: ...
@overload
def validate_cnh_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.BooleanScalar]: ...  # type: ignore[overload-overlap]
@overload
def validate_cnh_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.BooleanArray: ...  # type: ignore[overload-overlap]
@overload
def validate_cnh_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def validate_cnh_vorn(column: _Export, *, pad_zeros: bool = False) -> BooleanColumn: ...
@overload
def validate_cnh_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyAnswers[_Shape]: ...

@overload
def validate_cnj_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[bool]:
    """Whether each row of `column` holds a valid case number of the courts (CNJ), by the rules of dakvolm_columns; a missing row
    gives a missing answer.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The answers come in the same kind of container:
    - pyarrow Array -> pyarrow BooleanArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of the nullable "boolean" dtype;
    - numpy array -> numpy bool array of the same shape; a missing StringDType element (its na_object)
      answers False, since a bool array holds no missing value;
    - sequence -> list of True, False and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> BooleanColumn, which any Arrow consumer reads
      (pyarrow.array, polars.Series, ...).
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def validate_cnj_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[bool | None]: ...
@overload
def validate_cnj_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.BooleanScalar]: ...  # type: ignore[overload-overlap]
@overload
def validate_cnj_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.BooleanArray: ...  # type: ignore[overload-overlap]
@overload
def validate_cnj_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def validate_cnj_vorn(column: _Export, *, pad_zeros: bool = False) -> BooleanColumn: ...
@overload
def validate_cnj_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyAnswers[_Shape]: ...

@overload
def validate_cnpj_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[bool]:
    """Whether each row of `column` holds a valid CNPJ, alphanumeric or all-digit, by the rules of dakvolm.validate_cnpj_vorn; a missing row
    gives a missing answer.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The answers come in the same kind of container:
    - pyarrow Array -> pyarrow BooleanArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of the nullable "boolean" dtype;
    - numpy array -> numpy bool array of the same shape; a missing StringDType element (its na_object)
      answers False, since a bool array holds no missing value;
    - sequence -> list of True, False and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> BooleanColumn, which any Arrow consumer reads
      (pyarrow.array, polars.Series, ...).
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: use dakvolm.validate_cnpj_vorn), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def validate_cnpj_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[bool | None]: ...
@overload
def validate_cnpj_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.BooleanScalar]: ...  # type: ignore[overload-overlap]
@overload
def validate_cnpj_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.BooleanArray: ...  # type: ignore[overload-overlap]
@overload
def validate_cnpj_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def validate_cnpj_vorn(column: _Export, *, pad_zeros: bool = False) -> BooleanColumn: ...
@overload
def validate_cnpj_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyAnswers[_Shape]: ...

@overload
def validate_cns_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[bool]:
    """Whether each row of `column` holds a valid CNS (health card), by the rules of dakvolm_columns; a missing row
    gives a missing answer.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The answers come in the same kind of container:
    - pyarrow Array -> pyarrow BooleanArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of the nullable "boolean" dtype;
    - numpy array -> numpy bool array of the same shape; a missing StringDType element (its na_object)
      answers False, since a bool array holds no missing value;
    - sequence -> list of True, False and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> BooleanColumn, which any Arrow consumer reads
      (pyarrow.array, polars.Series, ...).
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def validate_cns_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[bool | None]: ...
@overload
def validate_cns_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.BooleanScalar]: ...  # type: ignore[overload-overlap]
@overload
def validate_cns_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.BooleanArray: ...  # type: ignore[overload-overlap]
@overload
def validate_cns_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def validate_cns_vorn(column: _Export, *, pad_zeros: bool = False) -> BooleanColumn: ...
@overload
def validate_cns_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyAnswers[_Shape]: ...

@overload
def validate_cpf_or_cnpj_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[bool]:
    """Whether each row of `column` holds a valid CPF or CNPJ, read by its shape, by the rules of dakvolm_columns; a missing row
    gives a missing answer.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The answers come in the same kind of container:
    - pyarrow Array -> pyarrow BooleanArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of the nullable "boolean" dtype;
    - numpy array -> numpy bool array of the same shape; a missing StringDType element (its na_object)
      answers False, since a bool array holds no missing value;
    - sequence -> list of True, False and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> BooleanColumn, which any Arrow consumer reads
      (pyarrow.array, polars.Series, ...).
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def validate_cpf_or_cnpj_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[bool | None]: ...
@overload
def validate_cpf_or_cnpj_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.BooleanScalar]: ...  # type: ignore[overload-overlap]
@overload
def validate_cpf_or_cnpj_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.BooleanArray: ...  # type: ignore[overload-overlap]
@overload
def validate_cpf_or_cnpj_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def validate_cpf_or_cnpj_vorn(column: _Export, *, pad_zeros: bool = False) -> BooleanColumn: ...
@overload
def validate_cpf_or_cnpj_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyAnswers[_Shape]: ...

@overload
def validate_cpf_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[bool]:
    """Whether each row of `column` holds a valid CPF, by the rules of dakvolm.validate_cpf_vorn; a missing row
    gives a missing answer.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The answers come in the same kind of container:
    - pyarrow Array -> pyarrow BooleanArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of the nullable "boolean" dtype;
    - numpy array -> numpy bool array of the same shape; a missing StringDType element (its na_object)
      answers False, since a bool array holds no missing value;
    - sequence -> list of True, False and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> BooleanColumn, which any Arrow consumer reads
      (pyarrow.array, polars.Series, ...).
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: use dakvolm.validate_cpf_vorn), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def validate_cpf_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[bool | None]: ...
@overload
def validate_cpf_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.BooleanScalar]: ...  # type: ignore[overload-overlap]
@overload
def validate_cpf_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.BooleanArray: ...  # type: ignore[overload-overlap]
@overload
def validate_cpf_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def validate_cpf_vorn(column: _Export, *, pad_zeros: bool = False) -> BooleanColumn: ...
@overload
def validate_cpf_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyAnswers[_Shape]: ...

@overload
def validate_pis_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[bool]:
    """Whether each row of `column` holds a valid PIS/PASEP/NIT, by the rules of dakvolm_columns; a missing row
    gives a missing answer.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The answers come in the same kind of container:
    - pyarrow Array -> pyarrow BooleanArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of the nullable "boolean" dtype;
    - numpy array -> numpy bool array of the same shape; a missing StringDType element (its na_object)
      answers False, since a bool array holds no missing value;
    - sequence -> list of True, False and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> BooleanColumn, which any Arrow consumer reads
      (pyarrow.array, polars.Series, ...).
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def validate_pis_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[bool | None]: ...
@overload
def validate_pis_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.BooleanScalar]: ...  # type: ignore[overload-overlap]
@overload
def validate_pis_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.BooleanArray: ...  # type: ignore[overload-overlap]
@overload
def validate_pis_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def validate_pis_vorn(column: _Export, *, pad_zeros: bool = False) -> BooleanColumn: ...
@overload
def validate_pis_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyAnswers[_Shape]: ...

@overload
def validate_renavam_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[bool]:
    """Whether each row of `column` holds a valid RENAVAM (vehicle register), by the rules of dakvolm_columns; a missing row
    gives a missing answer.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The answers come in the same kind of container:
    - pyarrow Array -> pyarrow BooleanArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of the nullable "boolean" dtype;
    - numpy array -> numpy bool array of the same shape; a missing StringDType element (its na_object)
      answers False, since a bool array holds no missing value;
    - sequence -> list of True, False and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> BooleanColumn, which any Arrow consumer reads
      (pyarrow.array, polars.Series, ...).
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def validate_renavam_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[bool | None]: ...
@overload
def validate_renavam_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.BooleanScalar]: ...  # type: ignore[overload-overlap]
@overload
def validate_renavam_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.BooleanArray: ...  # type: ignore[overload-overlap]
@overload
def validate_renavam_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def validate_renavam_vorn(column: _Export, *, pad_zeros: bool = False) -> BooleanColumn: ...
@overload
def validate_renavam_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyAnswers[_Shape]: ...

@overload
def validate_titulo_vorn(column: _Pandas, *, pad_zeros: bool = False) -> pandas.Series[bool]:
    """Whether each row of `column` holds a valid voter's title (título de eleitor), by the rules of dakvolm_columns; a missing row
    gives a missing answer.

    With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that
    is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature
    leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL
    arguments.

    `column` is one of:
    - an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library
      that exports it through __arrow_c_array__ or __arrow_c_stream__;
    - a numpy array of str, dtype "<U" or StringDType, of any shape;
    - a sequence of str and None (a list, a tuple).
    A table, data frame or query of exactly one column of strings is read as that column.

    The answers come in the same kind of container:
    - pyarrow Array -> pyarrow BooleanArray; ChunkedArray -> ChunkedArray, chunk for chunk;
    - polars Series -> polars Series of the same name;
    - pandas Series -> pandas Series of the same index and name, of the nullable "boolean" dtype;
    - numpy array -> numpy bool array of the same shape; a missing StringDType element (its na_object)
      answers False, since a bool array holds no missing value;
    - sequence -> list of True, False and None;
    - any other Arrow producer (DuckDB, nanoarrow, ...) -> BooleanColumn, which any Arrow consumer reads
      (pyarrow.array, polars.Series, ...).
    The interpreter lock is released while the rows of an Arrow column or a numpy array are read.

    Raises TypeError for a str (one text: pass [text]), for a column of anything but
    strings (a numpy array of another dtype, a masked array, a table of several columns, a polars
    LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name, for a malformed array (which is never read out of bounds) and for a text with a
    code point that is no character (a lone surrogate); OSError when the column's stream fails. An
    exporter's own exception propagates.
    """
@overload
def validate_titulo_vorn(column: _Rows[str | None], *, pad_zeros: bool = False) -> list[bool | None]: ...
@overload
def validate_titulo_vorn(column: _Chunked, *, pad_zeros: bool = False) -> pyarrow.ChunkedArray[pyarrow.BooleanScalar]: ...  # type: ignore[overload-overlap]
@overload
def validate_titulo_vorn(column: _Array, *, pad_zeros: bool = False) -> pyarrow.BooleanArray: ...  # type: ignore[overload-overlap]
@overload
def validate_titulo_vorn(column: _Polars, *, pad_zeros: bool = False) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def validate_titulo_vorn(column: _Export, *, pad_zeros: bool = False) -> BooleanColumn: ...
@overload
def validate_titulo_vorn(column: _NumpyText[_Shape], *, pad_zeros: bool = False) -> _NumpyAnswers[_Shape]: ...
