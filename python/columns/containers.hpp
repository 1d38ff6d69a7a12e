// The answers in the caller's own kind of container.
#pragma once

#include <Python.h>

#include "arrow_column.hpp"
#include "interpreter/errors.hpp"
#include "library.hpp"

namespace dakvolm::columns {

// The answers (a BooleanColumn, ReasonColumn, FindingColumn or TextColumn of
// `type`) for `column`, which is one array or a stream of them as `via`
// says, as what the column's own library makes of them: a pyarrow Array or
// ChunkedArray, a polars Series of the same name, a pandas Series of the
// same index and name, of pandas' nullable "boolean", "category" for
// labels, or "string" for texts. Labels in polars are an Enum of `texts`, the
// tuple of the labels' texts. Any other column gets the answers' column
// itself. Each library is imported only here, and only for a column of its
// own.
outcome<owned> in_container_of(PyObject* column, origin from, arrow_export via, owned answers, answer_type type,
                               PyObject* texts);

// The error for a `column` whose Arrow export was `refused`. pandas exports
// an object Series through pyarrow, whose ArrowTypeError names neither the
// element nor its row: for that refusal of a pandas Series, the first element
// that is neither str nor missing (None, NaN, NaT, pandas.NA) is named by its
// position, as in a list. An ImportError from a pandas Series (pyarrow is
// not installed) gets a note that says what to install. Any other refusal
// is itself.
error_value explain_refusal(PyObject* column, origin from, error_value refused);

}  // namespace dakvolm::columns
