// Reading a column through the Arrow PyCapsule interface: the structures
// its producer exports, checked and scanned with the interpreter lock released.
#pragma once

#include <Python.h>

#include "answers.hpp"
#include "arrow/scan.hpp"
#include "interpreter/errors.hpp"

namespace dakvolm::columns {

// What the column is: one array (it has __arrow_c_array__), or a stream of
// them.
enum class arrow_export { array, stream };

struct arrow_answers {
    answer_chunks chunks;
    arrow_export via;
};

// Whether `column` exports __arrow_c_array__ or __arrow_c_stream__. Looks
// the names up on its type, as the interpreter does for special methods;
// an exception other than AttributeError from the lookup propagates.
outcome<bool> has_arrow_export(PyObject* column);

// The answers of `scan` for every row of `column`, which has_arrow_export:
// one chunk per array it exports, through its stream where it has one (an
// exporter may refuse to join its chunks into one array), else
// __arrow_c_array__. A column of Arrow's null type answers every row
// missing. The exporter's own exception propagates; a schema of anything but
// strings is a TypeError; a wrong capsule or a malformed array, a
// ValueError; a signal handler's exception stops the reading. Every
// structure taken is released on every path but a thread's end at exit.
outcome<arrow_answers> validate_arrow(PyObject* column, arrow::scan_function scan);

}  // namespace dakvolm::columns
