// The answers for a column: Arrow boolean arrays in our own memory, and the
// Python type BooleanColumn that holds them and exports them without a copy.
#pragma once

#include <Python.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "arrow/scan.hpp"
#include "interpreter/errors.hpp"
#include "interpreter/ownership.hpp"

namespace dakvolm::columns {

struct free_bitmap {
    void operator()(std::uint8_t* bitmap) const noexcept { std::free(bitmap); }
};
using bitmap = std::unique_ptr<std::uint8_t, free_bitmap>;

// The answers for the rows of one array: a value bit per row and, when any
// row may be missing, a validity bit per row. Shared by every export made of
// it, whose consumers may release them on any thread, long after the
// BooleanColumn is gone.
struct answer_chunk {
    std::int64_t length = 0;
    std::int64_t null_count = 0;
    bitmap values;
    bitmap validity;

    // Zeroed bitmaps for `length` rows, or NULL when they cannot be had:
    // their size comes from the column, so a failure is the caller's
    // MemoryError, not the end of the process.
    static std::shared_ptr<answer_chunk> allocate(std::int64_t length, bool with_validity);

    arrow::answers sink() noexcept { return {values.get(), validity.get(), 0}; }
};

// As many as the column has chunks: its allocations are sized by the caller,
// so a failure throws std::bad_alloc, which the guard raises as MemoryError.
using answer_chunks = std::vector<std::shared_ptr<const answer_chunk>>;

// The BooleanColumn type for a new module object.
outcome<owned> create_boolean_column_type(PyObject* module);

// A new BooleanColumn of `type` (a type create_boolean_column_type made).
owned make_boolean_column(PyObject* type, answer_chunks chunks);

// The chunks of the BooleanColumn `column`, borrowed from it.
const answer_chunks& chunks_of(PyObject* column) noexcept;

}  // namespace dakvolm::columns
