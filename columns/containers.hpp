// The answers in the caller's own kind of container.
#pragma once

#include <Python.h>

#include "arrow_column.hpp"
#include "interpreter/errors.hpp"

namespace dakvolm::columns {

// The answers (a BooleanColumn) for `column`, read through `via`, as what
// the column's own library makes of them: a pyarrow Array or ChunkedArray,
// a polars Series of the same name, a pandas Series of the same index and
// name (numpy booleans, or pandas' nullable "boolean" where rows are
// missing). Any other column gets the BooleanColumn itself. Each library is
// imported only here, and only for a column of its own.
outcome<owned> in_container_of(PyObject* column, arrow_export via, owned answers);

}  // namespace dakvolm::columns
