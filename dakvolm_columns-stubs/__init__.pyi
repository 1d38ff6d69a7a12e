"""Whole columns checked at once: dakvolm's two checks over Arrow arrays
(pyarrow, polars, pandas, DuckDB, Spark) and sequences of str."""

from collections.abc import Sequence
from typing import Any, Protocol, final, overload

import pandas
import polars
import pyarrow

__all__ = ["BooleanColumn", "validate_cnpj_vorn", "validate_cpf_vorn"]

class _ArrowArrayExport(Protocol):
    def __arrow_c_array__(self, requested_schema: object | None = None) -> tuple[object, object]: ...

class _ArrowStreamExport(Protocol):
    def __arrow_c_stream__(self, requested_schema: object | None = None) -> object: ...

@final
class BooleanColumn:
    """The answers for a column, one per row (True, False, or missing where
    the row was), as Arrow booleans: pass it to pyarrow.array, polars.Series,
    pandas.Series.from_arrow or any consumer of the Arrow PyCapsule interface."""

    def __len__(self) -> int: ...
    def __arrow_c_array__(self, requested_schema: object | None = None) -> tuple[object, object]:
        """The answers as one Arrow boolean array: a pair of PyCapsules, schema and array."""

    def __arrow_c_stream__(self, requested_schema: object | None = None) -> object:
        """The answers as an Arrow stream of boolean arrays, one per chunk of the column: a PyCapsule."""

@overload
def validate_cnpj_vorn(column: pyarrow.ChunkedArray[Any]) -> pyarrow.ChunkedArray[pyarrow.BooleanScalar]: ...
@overload
def validate_cnpj_vorn(column: pyarrow.Array[Any]) -> pyarrow.BooleanArray: ...
# A polars.Series also exports an Arrow stream; this overload comes first.
@overload
def validate_cnpj_vorn(column: polars.Series) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def validate_cnpj_vorn(column: pandas.Series[Any]) -> pandas.Series[bool]: ...
@overload
def validate_cnpj_vorn(column: Sequence[str | None]) -> list[bool | None]: ...
@overload
def validate_cnpj_vorn(column: _ArrowArrayExport | _ArrowStreamExport) -> BooleanColumn:
    """Whether each row of `column` holds a valid CNPJ, alphanumeric or
    all-digit, by the rules of dakvolm.validate_cnpj_vorn; a missing row
    gives a missing answer.

    `column` exports Arrow strings (utf8, large_utf8, utf8_view or a
    dictionary of them) through __arrow_c_array__ or __arrow_c_stream__, or
    is a sequence of str and None. The answers come in the same kind of
    container: a pyarrow BooleanArray or ChunkedArray (same chunks), a
    polars Series (same name), a pandas Series (same index and name; bool, or
    "boolean" where rows are missing), a list; any other Arrow producer gets
    a BooleanColumn. The interpreter lock is released while rows are checked.

    Raises TypeError for a column of anything but strings and for an element
    of a sequence that is neither str nor None; ValueError for a capsule of
    the wrong name and for a malformed array (which is never read out of
    bounds); OSError when the column's stream fails. An exporter's own
    exception propagates.
    """

@overload
def validate_cpf_vorn(column: pyarrow.ChunkedArray[Any]) -> pyarrow.ChunkedArray[pyarrow.BooleanScalar]: ...
@overload
def validate_cpf_vorn(column: pyarrow.Array[Any]) -> pyarrow.BooleanArray: ...
# As above.
@overload
def validate_cpf_vorn(column: polars.Series) -> polars.Series: ...  # type: ignore[overload-overlap]
@overload
def validate_cpf_vorn(column: pandas.Series[Any]) -> pandas.Series[bool]: ...
@overload
def validate_cpf_vorn(column: Sequence[str | None]) -> list[bool | None]: ...
@overload
def validate_cpf_vorn(column: _ArrowArrayExport | _ArrowStreamExport) -> BooleanColumn:
    """Whether each row of `column` holds a valid CPF, by the rules of
    dakvolm.validate_cpf_vorn; a missing row gives a missing answer.

    What `column` may be, what comes back and what is raised are as for
    validate_cnpj_vorn.
    """
