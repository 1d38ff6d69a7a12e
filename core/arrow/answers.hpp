// The answers for a column in our own memory, as Arrow booleans or
// reasons, and their export through the C data and C stream interfaces.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "abi.hpp"
#include "scan.hpp"

namespace dakvolm::arrow {

struct free_bitmap {
    void operator()(std::uint8_t* bitmap) const noexcept { std::free(bitmap); }
};
using bitmap_memory = std::unique_ptr<std::uint8_t, free_bitmap>;

// What a column of answers exports: a boolean per row (valid or not), or a
// reason per row, as a dictionary of the reasons' texts.
enum class answer_type { boolean, reason };

// The answers for the rows of one array: a value bit per row, when any row
// may be missing a validity bit per row, and for reasons a byte per row.
// Shared by every export made of it, whose consumers may release them on
// any thread, long after whatever made it is gone.
struct answer_chunk {
    std::int64_t length = 0;
    std::int64_t null_count = 0;
    bitmap_memory values;
    bitmap_memory validity;
    bitmap_memory reasons;

    // Zeroed memory for `length` rows, or NULL when it cannot be had: its
    // size comes from the column, so a failure is the caller's to report,
    // not the end of the process.
    static std::shared_ptr<answer_chunk> allocate(std::int64_t length, bool with_validity, answer_type type);

    answers sink() noexcept { return {values.get(), validity.get(), 0, reasons.get()}; }
};

// As many as the column has chunks: its allocations are sized by the caller,
// so a failure throws std::bad_alloc.
using answer_chunks = std::vector<std::shared_ptr<const answer_chunk>>;

// All the chunks as one: the one chunk itself, or a copy of them all (NULL
// when its bitmaps cannot be had).
std::shared_ptr<const answer_chunk> joined(const answer_chunks& chunks);

// A nullable field with no name: boolean, or for reasons int8 indices into
// a dictionary of the reasons' texts (strings), in their order, all five
// whichever rows there are.
void export_schema(answer_type type, ArrowSchema* out);

// `chunk` as an array of `type` that shares it until released.
void export_array(std::shared_ptr<const answer_chunk> chunk, answer_type type, ArrowArray* out);

// A stream of `chunks` as arrays of `type`, each sharing its chunk. The
// consumer calls get_schema and get_next from its own code, where nothing
// may unwind: an allocation that fails there ends the process.
void export_stream(answer_chunks chunks, answer_type type, ArrowArrayStream* out);

}  // namespace dakvolm::arrow
