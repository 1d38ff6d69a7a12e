// The answers for a column in our own memory, as Arrow booleans or
// reasons, and their export through the C data and C stream interfaces.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "abi.hpp"
#include "scan.hpp"

namespace dakvolm::arrow {

struct free_bitmap {
    void operator()(std::uint8_t* bitmap) const noexcept { std::free(bitmap); }
};
using bitmap_memory = std::unique_ptr<std::uint8_t, free_bitmap>;

// What a column of answers exports: a boolean per row (valid or not); a
// label per row, as a dictionary of the labels' texts: a reason, a finding,
// or the reason of a CPF-or-CNPJ column (`either`); or a text per row.
enum class answer_type { boolean, reason, finding, either, text };

// Whether a row of `type` is a label, a byte: an index into label_texts.
constexpr bool is_label(answer_type type) noexcept {
    return type == answer_type::reason || type == answer_type::finding || type == answer_type::either;
}

// The texts of the labels of `type`, in their order: for reasons, every
// identifier's; none for the others.
std::span<const std::string_view> label_texts(answer_type type) noexcept;

// The answers for the rows of one array: a value bit per row, when any row
// may be missing a validity bit per row (always, for texts), for labels a
// byte per row, and for texts their offsets and data.
// Shared by every export made of it, whose consumers may release them on
// any thread, long after whatever made it is gone.
struct answer_chunk {
    std::int64_t length = 0;
    std::int64_t null_count = 0;
    bitmap_memory values;
    bitmap_memory validity;
    bitmap_memory reasons;
    // Texts: offsets into data, of int64_t where `large`, else int32_t.
    bitmap_memory offsets;
    bitmap_memory data;
    bool large = false;
    // Labels: the texts the bytes index, label_texts(type) unless the
    // answers are an identifier's own reasons (static texts).
    std::span<const std::string_view> labels;

    // Zeroed memory for `length` rows, or NULL when it cannot be had: its
    // size comes from the column, so a failure is the caller's to report,
    // not the end of the process.
    // Texts have room for `text_bytes` of data, and take int64_t offsets
    // where `large`, or where int32_t ones could not reach its end.
    static std::shared_ptr<answer_chunk> allocate(std::int64_t length, bool with_validity, answer_type type,
                                                  std::size_t text_bytes, bool large = false);

    answers sink() noexcept {
        answers out{values.get(), validity.get(), 0, reasons.get()};
        out.offsets = offsets.get();
        out.data = reinterpret_cast<char*>(data.get());
        out.large = large;
        return out;
    }

    // The bytes of its texts' data.
    std::int64_t data_size() const noexcept;
};

// As many as the column has chunks: its allocations are sized by the caller,
// so a failure throws std::bad_alloc.
using answer_chunks = std::vector<std::shared_ptr<const answer_chunk>>;

// All the chunks as one: the one chunk itself, or a copy of them all (NULL
// when its bitmaps cannot be had).
std::shared_ptr<const answer_chunk> joined(const answer_chunks& chunks);

// A nullable field with no name: boolean; for labels int8 indices into a
// dictionary of their texts (strings), in their order, all of them
// whichever rows there are; for texts strings ("u"), or large strings ("U")
// where the offsets are `large`.
void export_schema(answer_type type, bool large, ArrowSchema* out);

// `chunk` as an array of `type` that shares it until released.
void export_array(std::shared_ptr<const answer_chunk> chunk, answer_type type, ArrowArray* out);

// A stream of `chunks` as arrays of `type`, each sharing its chunk. The
// consumer calls get_schema and get_next from its own code, where nothing
// may unwind: an allocation that fails there ends the process.
void export_stream(answer_chunks chunks, answer_type type, ArrowArrayStream* out);

}  // namespace dakvolm::arrow
