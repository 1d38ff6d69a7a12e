// The Python types of the answer columns (BooleanColumn, ReasonColumn,
// FindingColumn, TextColumn), which hold a column's answers and export them
// without a copy.
#pragma once

#include <Python.h>

#include "arrow/answers.hpp"
#include "interpreter/errors.hpp"
#include "interpreter/ownership.hpp"

namespace dakvolm::columns {

using arrow::answer_chunk;
using arrow::answer_chunks;
using arrow::answer_type;

// The type for a new module object of the columns of `type`: BooleanColumn
// for the validators' answers, ReasonColumn for the reasons (of either kind),
// FindingColumn for the findings, TextColumn for the forms.
outcome<owned> create_column_type(PyObject* module, answer_type type);

// A new column of `column_type` (a type create_column_type made for `type`).
owned make_column(PyObject* column_type, answer_chunks chunks, answer_type type);

}  // namespace dakvolm::columns
