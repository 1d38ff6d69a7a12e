// Reading a column through the Arrow PyCapsule interface: the structures
// its producer exports, checked and scanned with the interpreter lock released.
#pragma once

#include <Python.h>

#include "answers.hpp"
#include "arrow/scan.hpp"
#include "interpreter/errors.hpp"

namespace dakvolm::columns {

// Which of the two exports the column was read through.
enum class arrow_export { array, stream };

struct arrow_answers {
    answer_chunks chunks;
    arrow_export via;
};

// Whether `column` exports __arrow_c_array__ or __arrow_c_stream__. Looks
// the names up on its type, as the interpreter does for special methods.
bool has_arrow_export(PyObject* column);

// The answers of `scan` for every row of `column`, which has_arrow_export:
// one chunk per array it exports, through __arrow_c_array__ when it has
// that, else its stream. The exporter's own exception propagates; a schema
// of anything but strings is a TypeError; a wrong capsule or a malformed
// array, a ValueError. Every structure taken is released on every path.
outcome<arrow_answers> validate_arrow(PyObject* column, arrow::scan_function scan);

}  // namespace dakvolm::columns
