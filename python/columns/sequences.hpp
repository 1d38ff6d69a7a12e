// Columns that are Python sequences of str and None.
#pragma once

#include <Python.h>

#include "checks/kernels.hpp"
#include "interpreter/errors.hpp"

namespace dakvolm::columns {

// Whether `column` is read as a sequence: any sequence but a str, bytes or
// bytearray, which are one value, not a column.
bool is_sequence_column(PyObject* column);

// A list of True, False or None, one per element of `column`, which
// is_sequence_column: None for None, the answer of `check` for a str. Any
// other element is a TypeError naming its index; a str with no UTF-8 form
// raises the interpreter's own error, with a note naming the index.
outcome<PyObject*> validate_sequence(PyObject* column, check_function check);

// As validate_sequence, with the reason of `explain` for a str, as its item
// of `texts`, a tuple of the reasons' texts in their order.
outcome<PyObject*> explain_sequence(PyObject* column, explain_function explain, PyObject* texts);

}  // namespace dakvolm::columns
