// The rows of one DuckDB vector of VARCHAR, for the bulk entry, and the
// answers into a vector of BOOLEAN.
#pragma once

#include <cstdint>

#include "checks/rows.hpp"
#include "duckdb_extension.h"

namespace dakvolm::duckdb {

// A VARCHAR's text: up to 12 bytes inline, beside its length; longer ones
// through the pointer, beside a copy of their first four bytes.
inline text_view text_of(const duckdb_string_t& s) noexcept {
    const std::uint32_t length = s.value.inlined.length;
    return {length <= 12 ? s.value.inlined.inlined : s.value.pointer.ptr, length};
}

// A vector's strings, `present` its validity (NULL: every row present).
class string_rows {
public:
    string_rows(const duckdb_string_t* strings, const std::uint64_t* present, idx_t count) noexcept
        : strings_(strings), present_(present), count_(static_cast<std::int64_t>(count)) {}

    row_state read(std::int64_t i, text_view& text) const noexcept {
        if (present_ != nullptr && (present_[i / 64] >> (i % 64) & 1) == 0) return row_state::missing;
        text = text_of(strings_[i]);
        return row_state::text;
    }

    // An inline text is read into the strings next to it, so the group is
    // neither the first nor the last of the vector's; a text in DuckDB's
    // heap may end where its memory does, and one under 16 bytes is copied.
    // A missing row's string is not read: it stands in the group empty,
    // inline. A group starts at a multiple of 8: its validity is one byte of
    // a word.
    using group = copied_group;
    group_take take_group(std::int64_t i, group& rows) const noexcept {
        if (i < 1 || i + std::int64_t{group_rows} >= count_) return {};
        const unsigned present =
            present_ != nullptr ? static_cast<unsigned>(present_[i / 64] >> (i % 64)) & all_present : all_present;
        std::size_t longest = 0;
        for (unsigned k = 0; k < group_rows; ++k) {
            const duckdb_string_t& s = strings_[i + k];
            const std::uint32_t size = present >> k & 1 ? s.value.inlined.length : 0;
            if (!fits_group(size)) return {};
            if (size <= 12) {
                rows.starts[k] = s.value.inlined.inlined;
                rows.sizes[k] = size;
            } else if (size >= readable_around) {
                rows.starts[k] = s.value.pointer.ptr;
                rows.sizes[k] = size;
            } else {
                rows.copy(k, s.value.pointer.ptr, size);
            }
            longest = size > longest ? size : longest;
        }
        return {true, longest, present};
    }

private:
    const duckdb_string_t* strings_;
    const std::uint64_t* present_;
    std::int64_t count_;
};

// The answers into a BOOLEAN vector's bytes; a missing row's is false.
class boolean_answers {
public:
    explicit boolean_answers(bool* out) noexcept : out_(out) {}
    void push(bool, bool valid) noexcept { *out_++ = valid; }
    void push_group(unsigned bits, unsigned) noexcept {
        for (unsigned k = 0; k < group_rows; ++k) *out_++ = (bits >> k & 1) != 0;
    }

private:
    bool* out_;
};

}  // namespace dakvolm::duckdb
