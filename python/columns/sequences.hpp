// Columns that are Python sequences of str and None.
#pragma once

#include <Python.h>

#include "checks/cleaners.hpp"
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

// As validate_sequence, with the label of `label` for a str, as its text of
// `texts`, a tuple of str in the labels' order.
outcome<PyObject*> label_sequence(PyObject* column, label_function label, PyObject* texts);

// As validate_sequence, with the form `clean` writes for a valid str, None for
// the others.
outcome<PyObject*> clean_sequence(PyObject* column, clean_function clean);

}  // namespace dakvolm::columns
