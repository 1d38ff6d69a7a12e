// The Python type BooleanColumn, which holds a column's answers and exports
// them without a copy.
#pragma once

#include <Python.h>

#include "arrow/answers.hpp"
#include "interpreter/errors.hpp"
#include "interpreter/ownership.hpp"

namespace dakvolm::columns {

using arrow::answer_chunk;
using arrow::answer_chunks;

// The BooleanColumn type for a new module object.
outcome<owned> create_boolean_column_type(PyObject* module);

// A new BooleanColumn of `type` (a type create_boolean_column_type made).
owned make_boolean_column(PyObject* type, answer_chunks chunks);

// The chunks of the BooleanColumn `column`, borrowed from it.
const answer_chunks& chunks_of(PyObject* column) noexcept;

}  // namespace dakvolm::columns
