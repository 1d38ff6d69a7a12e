// The row loops: each string layout's reader (readers.hpp) as the bulk
// entry's source of rows, into the answer bitmaps; the zeros padded and the
// reasons for the rows refused; and the dictionary lookup.
#include "scan.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "bitmap.hpp"
#include "checks/clean.hpp"
#include "checks/kernels.hpp"
#include "checks/rows.hpp"
#include "ranges.hpp"
#include "readers.hpp"

namespace dakvolm::arrow {

namespace {

using namespace readers;
using namespace ranges;

// Each level's scan compiled for it, with the check inlined into the loop.
template <class Id>
struct scan_body {
    using signature = verdict(string_layout, const ArrowArray&, row_range, answers&) noexcept;
    template <level L>
    static verdict run(string_layout layout, const ArrowArray& array, row_range range, answers& out) noexcept {
        // The layout and whether the array may have nulls pick one of six reader types, so the
        // lambda is compiled once for each. An array or range that cannot be read returns from
        // with_rows before the lambda runs, with nothing written to `out`.
        return with_rows(layout, array, range, [&](const auto& rows) { return answer_range<L, Id>(rows, range, out); });
    }
};

// Copies each row's answer from the dictionary's, which must be complete beforehand: with
// dictionary answers valid, invalid and indices 1, 0, 1, the rows get invalid, valid, invalid.
// `dictionary` needs reasons wherever `out` takes them.
template <class Index>
verdict map_indices(const ArrowArray& indices, row_range range, const answers& dictionary,
                    std::int64_t dictionary_length, answers& out) noexcept {
    const Index* index = nullptr;
    const std::uint8_t* bitmap = nullptr;
    if (auto v = open_indices(indices, range, index, bitmap); v.what != problem::none) return v;
    if (indices.length == 0) return {};
    // open_indices has checked that the range begins at a multiple of 64, so the division is
    // exact: row 128 starts at byte 16.
    bit_writer values(out.values + range.begin / 8);
    bit_writer presence(out.validity == nullptr ? nullptr : out.validity + range.begin / 8);
    std::int64_t nulls = 0;
    for (std::int64_t i = range.begin; i < range.end; ++i) {
        // `index` is already advanced by the array's offset but the bitmap is not: at offset 3,
        // row 0 is index[0] and bit 3.
        bool present = bitmap == nullptr || get_bit(bitmap, indices.offset + i);
        bool valid = false;
        if (present) {
            const Index at = index[i];
            // Only a present row's index is checked, as a missing row may hold any value there.
            // This return skips the finish calls and leaves null_count unchanged.
            if (!index_in(at, dictionary_length)) return {problem::index_range, i};
            const auto row = static_cast<std::int64_t>(at);
            // A present index can still point at a missing dictionary row, which makes this row
            // missing and counts it as a null.
            present = dictionary.validity == nullptr || get_bit(dictionary.validity, row);
            valid = get_bit(dictionary.values, row);
            if (out.reasons != nullptr && present) out.reasons[i] = dictionary.reasons[row];
        }
        values.push(valid);
        if (out.validity != nullptr) presence.push(present);
        nulls += !present;
    }
    values.finish();
    if (out.validity != nullptr) presence.finish();
    // Added rather than assigned, so that ranges answered one after another into the same `out`
    // sum up.
    out.null_count += nulls;
    return {};
}

}  // namespace

std::string_view meaning(problem what) noexcept {
    switch (what) {
        case problem::none:
            break;
        case problem::negative_length:
            return "a negative length";
        case problem::negative_offset:
            return "a negative offset";
        case problem::too_long:
            return "an offset and length that overflow";
        case problem::buffer_count:
            return "the wrong number of buffers for its type";
        case problem::missing_buffer:
            return "a missing buffer";
        case problem::negative_start:
            return "a negative first offset";
        case problem::decreasing_offsets:
            return "offsets that decrease";
        case problem::past_data:
            return "an offset past the end of its data (its last offset)";
        case problem::past_address_space:
            return "a buffer that would end past the address space";
        case problem::negative_view_length:
            return "a view of negative length";
        case problem::view_buffer:
            return "a view of a data buffer it does not have";
        case problem::view_range:
            return "a view past the end of its data buffer";
        case problem::missing_dictionary:
            return "no dictionary";
        case problem::index_range:
            return "a dictionary index out of range";
        case problem::outside_rows:
            return "a range of rows that is not its own";
        case problem::missing_child:
            return "no column where its schema has one";
        case problem::short_child:
            return "a column shorter than its table";
    }
    return "an unknown fault";
}

// True for the faults found while reading a particular row, which come with its number in the
// verdict; the others are found before any row is read.
bool is_row_fault(problem what) noexcept {
    switch (what) {
        case problem::decreasing_offsets:
        case problem::past_data:
        case problem::negative_view_length:
        case problem::view_buffer:
        case problem::view_range:
        case problem::index_range:
            return true;
        default:
            return false;
    }
}

// The signs are tested first so that the subtraction cannot overflow. With an offset of INT64_MAX
// - 5, a length of 4 passes and 5 is refused.
verdict check_extent(const ArrowArray& array) noexcept {
    if (array.length < 0) return {problem::negative_length};
    if (array.offset < 0) return {problem::negative_offset};
    // Both are at least 0 here, and the offset past the end must fit too.
    if (array.length >= INT64_MAX - array.offset) return {problem::too_long};
    return {};
}

// Arrow's null_count of -1, not yet computed, counts as possible nulls. with_rows asks this before
// check_layout has run, so the buffer count and pointer are tested before buffers[0] is read.
bool may_have_nulls(const ArrowArray& array) noexcept {
    return array.null_count != 0 && array.n_buffers > 0 && array.buffers != nullptr && array.buffers[0] != nullptr;
}

template <class Id>
scan_function scan_for(level l) noexcept {
    return compiled_for<scan_body<Id>>(l);
}

// The template is defined in this source file, so other sources can link only to the
// instantiations made here.
#define DAKVOLM_SCAN(id) template scan_function scan_for<id##_id>(level) noexcept;
DAKVOLM_IDENTIFIERS(DAKVOLM_SCAN)
#undef DAKVOLM_SCAN

verdict map_dictionary(index_type type, const ArrowArray& indices, row_range range, const answers& dictionary,
                      std::int64_t dictionary_length, answers& out) noexcept {
    // The argument is passed for its type alone, which selects the width and signedness the
    // indices are read with.
    return with_index_type(type, [&]<class Index>(Index) {
        return map_indices<Index>(indices, range, dictionary, dictionary_length, out);
    });
}

}  // namespace dakvolm::arrow
