// Reading a column through the Arrow PyCapsule interface: the structures
// its producer exports, checked and scanned with the interpreter lock released.
#pragma once

#include <Python.h>

#include <span>
#include <string_view>

#include "answer_columns.hpp"
#include "arrow/scan.hpp"
#include "arrow/transform.hpp"
#include "interpreter/errors.hpp"
#include "library.hpp"

namespace dakvolm::columns {

// What the column is: one array (it has __arrow_c_array__), or a stream of
// them.
enum class arrow_export { array, stream };

struct arrow_answers {
    answer_chunks chunks;
    arrow_export via;
};

// Which of __arrow_c_array__ and __arrow_c_stream__ a column has.
struct arrow_exports {
    bool array = false;
    bool stream = false;

    bool any() const noexcept { return array || stream; }
};

// The exports of `column`, looked up on its type, as the interpreter does for
// special methods; an exception other than AttributeError from the lookup
// propagates.
outcome<arrow_exports> arrow_exports_of(PyObject* column);

// The scan of one check, and what it answers: with reasons, the scan
// writes them too; with `pad_zeros`, it pads them. Or, for labels and
// texts other than the check's reasons, the transform of each row.
struct column_scan {
    arrow::scan_function rows = nullptr;
    answer_type type = answer_type::boolean;
    bool pad_zeros = false;
    arrow::transform how{};
    // The most bytes a row's text takes, for a scan that writes texts.
    std::size_t width = 0;
    // The texts its labels index, where they are not label_texts(type).
    std::span<const std::string_view> labels;
};

// The answers for every row of `column`, a column of strings or a table of
// one such column; `from`, the column's library, for what a refusal advises.
outcome<arrow_answers> validate_arrow(PyObject* column, arrow_exports exports, const column_scan& scan,
                                      library from);

}  // namespace dakvolm::columns
