// Runs a check over every row of an imported string array, reading nothing
// the array's own description does not vouch for.
#pragma once

#include <cstdint>
#include <string_view>

#include "abi.hpp"
#include "checks/levels.hpp"
#include "column_type.hpp"

namespace dakvolm::arrow {

// The answers for the rows of one array, bit i for row i, in zeroed bitmaps
// of bitmap_bytes(length) bytes: a value bit per row (1: a valid identifier)
// and, when `validity` is set, a presence bit per row (0: missing, with a
// value bit of 0). A NULL `validity` says every row is present.
// `null_count` counts the missing rows written so far. When `reasons` is
// set, a byte per row besides: the reason (dakvolm::reason) a present row is
// not valid, 0 (valid) for the others, in zeroed memory. `groups` counts
// the groups of rows a column kernel took.
// With `pad_zeros`, a row of too few ASCII digits alone that is valid once
// left-padded with zeros is valid.
struct answers {
    std::uint8_t* values = nullptr;
    std::uint8_t* validity = nullptr;
    std::int64_t null_count = 0;
    std::uint8_t* reasons = nullptr;
    std::int64_t groups = 0;
    bool pad_zeros = false;
    // For answers that are texts: a row's text is the bytes [offsets[i],
    // offsets[i + 1]) of `data` (int32_t offsets, int64_t where `large`),
    // written range after range from `written` bytes on; a row with no
    // text is missing.
    void* offsets = nullptr;
    char* data = nullptr;
    bool large = false;
    std::int64_t written = 0;
};

// What is wrong with an array; `row` is its first row found wrong, where
// the fault is a row's.
enum class problem {
    none,
    negative_length,
    negative_offset,
    too_long,  // offset + length overflows
    buffer_count,
    missing_buffer,
    negative_start,  // the first offset is below 0
    decreasing_offsets,
    past_data,  // an offset past the last one, where the data ends
    past_address_space,  // a buffer would end past any address a process has
    negative_view_length,
    view_buffer,  // a view names a data buffer the array does not have
    view_range,   // a view runs past the end of its data buffer
    missing_dictionary,
    index_range,  // a dictionary index outside the dictionary
    outside_rows,  // the range asked for is not one of the array's (see row_range)
    missing_child,  // a table (struct) without the child its schema has
    short_child,    // a table's column shorter than the table
};

// What `what` is wrong with, in words ("offsets that decrease"), and
// whether it is a row's fault, so that `row` says where.
std::string_view meaning(problem what) noexcept;
bool is_row_fault(problem what) noexcept;

struct verdict {
    problem what = problem::none;
    std::int64_t row = 0;
};

// The rows [begin, end) of an array, scanned apart so that a long column can
// be interrupted between them: 0 <= begin <= end <= the array's length, and
// `begin` a multiple of 64, so that each range writes whole words of the
// answers. A scan given any other range refuses it (problem::outside_rows).
struct row_range {
    std::int64_t begin = 0;
    std::int64_t end = 0;
};

// Whether the length and offset of `array` are ones it could have: neither
// below 0, their sum within int64_t (with room for the offset past the end).
verdict check_extent(const ArrowArray& array) noexcept;

// Whether rows of `array` may be missing: it has a validity bitmap and a
// null count that is not 0 (a count of -1 means not computed).
bool may_have_nulls(const ArrowArray& array) noexcept;

// Checks the rows `range` of `array`, strings laid out as `layout`, into
// `out` (bitmaps for the array's length), which has validity bits when
// may_have_nulls(array), and the rows' reasons where out.reasons is set;
// adds their missing rows to out.null_count. Stops at the first malformed part, of the
// array as a whole or of a row in the range. Reads only the buffers the
// array declares, within the extent its length, offset, offsets and
// variadic sizes give, and refuses an extent that would end past the
// address space. Each range is checked on its own: ranges in any order, or
// one alone, read no more. Needs no interpreter: runs with the lock released.
using scan_function = verdict (*)(string_layout layout, const ArrowArray& array, row_range range,
                                  answers& out) noexcept;

// The scan of Id's check, with the code of level `l`; one for each row of
// the table of identifiers.
template <class Id>
scan_function scan_for(level l) noexcept;

// Looks the index of each row of `range` of `indices` up in the answers for
// its dictionary of `dictionary_length` rows, into `out`, which has
// validity bits when may_have_nulls(indices) or the dictionary has missing
// rows, and their reasons where out.reasons is set (the dictionary's answers
// then have them too). The index of a missing row is never read: Arrow
// leaves it undefined.
verdict map_dictionary(index_type type, const ArrowArray& indices, row_range range, const answers& dictionary,
                       std::int64_t dictionary_length, answers& out) noexcept;

}  // namespace dakvolm::arrow
