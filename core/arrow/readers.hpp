// The readers of Arrow's string layouts: each row of an imported array,
// read only where the array's own description vouches for it, one at a time
// or a group at a time for a column kernel.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "bitmap.hpp"
#include "checks/rows.hpp"
#include "column_type.hpp"
#include "scan.hpp"

namespace dakvolm::arrow::readers {

// The end of the addresses a process may have: 2^57 on a 64-bit machine,
// past the 2^56 bytes of user space that five-level paging gives. A buffer
// whose offsets or length put its end past it describes memory no process
// has: reading through it would only form a wild address.
inline constexpr std::uintptr_t address_limit =
    sizeof(void*) == 8 ? static_cast<std::uintptr_t>(std::uint64_t{1} << 57) : UINTPTR_MAX;

// Whether `count` (at least 0) items of `size` bytes from `base` end within
// the address space.
inline bool addressable(const void* base, std::int64_t count, std::size_t size) noexcept {
    const auto start = reinterpret_cast<std::uintptr_t>(base);
    return start <= address_limit && static_cast<std::uint64_t>(count) <= (address_limit - start) / size;
}

// The extent, then the buffer count (`buffers`, or any when -1), then the
// validity bitmap's place in the address space.
inline verdict check_layout(const ArrowArray& array, std::int64_t buffers) noexcept {
    if (auto v = check_extent(array); v.what != problem::none) return v;
    if (buffers >= 0 && array.n_buffers != buffers) return {problem::buffer_count};
    if (array.n_buffers > 0 && array.buffers == nullptr) return {problem::missing_buffer};
    if (may_have_nulls(array) && !addressable(array.buffers[0], (array.offset + array.length) / 8 + 1, 1))
        return {problem::past_address_space};
    return {};
}

inline const std::uint8_t* validity_of(const ArrowArray& array) noexcept {
    return may_have_nulls(array) ? static_cast<const std::uint8_t*>(array.buffers[0]) : nullptr;
}

// A row is present where the validity bitmap sets its bit; with no
// bitmap (Nulls false), every row is.
template <bool Nulls>
class presence {
public:
    static constexpr bool nulls = Nulls;

    void open_presence(const ArrowArray& array) noexcept {
        bitmap_ = validity_of(array);
        offset_ = array.offset;
    }
    bool present(std::int64_t i) const noexcept { return !Nulls || get_bit(bitmap_, offset_ + i); }
    // The presence of the group_rows rows from i, bit k row i + k's.
    unsigned group_presence(std::int64_t i) const noexcept {
        return Nulls ? get_byte(bitmap_, offset_ + i) : all_present;
    }

private:
    const std::uint8_t* bitmap_ = nullptr;
    std::int64_t offset_ = 0;
};

// The rows of a group in one buffer, as Arrow's utf8 arrays hold them: row
// k at data + (at[k] - at[0]), ending where row k + 1 starts.
template <class Offset>
struct offset_group {
    const char* data;
    const Offset* at;
    const char* start(unsigned k) const noexcept { return data + (at[k] - at[0]); }
    unsigned size(unsigned k) const noexcept { return static_cast<unsigned>(at[k + 1] - at[k]); }
};

// Rows of utf8 (Offset int32_t) or large_utf8 (int64_t): row i is the bytes
// [offsets[i], offsets[i + 1]) of the data buffer, with offsets that never
// decrease, even at missing rows. The data buffer's size is not part of the
// interface: its extent is [first offset, last offset), and a row is read
// only once its end is known to lie within it (the rows before a decrease
// may run past the last offset).
template <class Offset, bool Nulls>
class offset_rows : public presence<Nulls> {
public:
    verdict open(const ArrowArray& array) noexcept {
        this->open_presence(array);
        if (array.length == 0) return {};
        if (array.buffers[1] == nullptr) return {problem::missing_buffer};
        if (!addressable(array.buffers[1], array.offset + array.length + 1, sizeof(Offset)))
            return {problem::past_address_space};
        offsets_ = static_cast<const Offset*>(array.buffers[1]) + array.offset;
        const Offset first = offsets_[0];
        if (first < 0) return {problem::negative_start};
        first_ = first;
        last_ = offsets_[array.length];
        const auto* data = static_cast<const char*>(array.buffers[2]);
        if (data == nullptr) {
            // No data at all: only empty rows may follow, which the
            // decreasing-offset test then sees as a last offset above the first.
            if (last_ != first) return {problem::missing_buffer};
            base_ = "";
        } else {
            if (!addressable(data, first_ > last_ ? first_ : last_, 1)) return {problem::past_address_space};
            base_ = data + first;
        }
        return {};
    }

    static constexpr std::int64_t buffers = 3;

    // The rows i to i + 7 for a column kernel, which fit when each is of at
    // most row_limit bytes (so none decreases), none past the data, and the
    // data holds 16 bytes from the start of each and 16 before the end of
    // each. A missing row's offsets are held to the same rules, and its
    // extent read as a present row's.
    using group = offset_group<Offset>;
    group_take take_group(std::int64_t i, group& rows) const noexcept {
        const Offset* at = offsets_ + i;
        // Differences taken unsigned, which never overflows: with the first
        // and last offsets within the data and every step small, each
        // difference is the true one (a wrapped step would be huge).
        using Size = std::make_unsigned_t<Offset>;
        const auto gap = [](Offset from, Offset to) { return static_cast<Size>(static_cast<Size>(to) - static_cast<Size>(from)); };
        constexpr std::size_t n = group_rows;
        bool takes = at[0] >= first_ && at[n] >= first_ && at[n] <= last_;
        // Every row fits where the longest does.
        Size longest = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const Size size = gap(at[k], at[k + 1]);
            longest = size > longest ? size : longest;
        }
        takes &= fits_group(longest);
        takes &= gap(at[n - 1], last_) >= readable_around && gap(first_, at[1]) >= readable_around;
        if (!takes) return {};
        rows = {base_ + (at[0] - first_), at};
        return {true, longest, this->group_presence(i)};
    }

    // The row's text, or why it is unreadable; a missing row's offsets are
    // held to the same rules.
    problem check_row(std::int64_t i, text_view& text) const noexcept {
        const Offset begin = offsets_[i];
        const Offset end = offsets_[i + 1];
        // Below the first offset, the offsets before this row decrease
        // somewhere: seen here too for a range that does not start at row 0.
        if (end < begin || begin < first_) return problem::decreasing_offsets;
        if (end > last_) return problem::past_data;
        text = text_view(base_ + (begin - first_), static_cast<std::size_t>(end - begin));
        return problem::none;
    }

    row_state read(std::int64_t i, text_view& text) const noexcept {
        if (check_row(i, text) != problem::none) return row_state::fault;
        return this->present(i) ? row_state::text : row_state::missing;
    }

private:
    const Offset* offsets_ = nullptr;
    Offset first_ = 0;
    Offset last_ = 0;
    const char* base_ = nullptr;
};

template <bool Nulls>
using utf8_rows = offset_rows<std::int32_t, Nulls>;
template <bool Nulls>
using large_utf8_rows = offset_rows<std::int64_t, Nulls>;

// Rows of utf8_view: 16 bytes per row, a length then either the text itself
// (12 bytes or fewer) or a prefix, a data buffer index and an offset. Buffers:
// validity, views, the data buffers, then the int64 size of each data buffer.
template <bool Nulls>
class view_rows : public presence<Nulls> {
public:
    static constexpr std::int64_t buffers = -1;

    verdict open(const ArrowArray& array) noexcept {
        this->open_presence(array);
        if (array.n_buffers < 3) return {problem::buffer_count};
        buffers_ = reinterpret_cast<const char* const*>(array.buffers) + 2;
        count_ = array.n_buffers - 3;
        sizes_ = static_cast<const std::int64_t*>(array.buffers[array.n_buffers - 1]);
        if (count_ > 0 && sizes_ == nullptr) return {problem::missing_buffer};
        for (std::int64_t b = 0; b < count_; ++b) {
            if (buffers_[b] == nullptr && sizes_[b] != 0) return {problem::missing_buffer};
            if (sizes_[b] > 0 && !addressable(buffers_[b], sizes_[b], 1)) return {problem::past_address_space};
        }
        if (array.length == 0) return {};
        if (array.buffers[1] == nullptr) return {problem::missing_buffer};
        if (!addressable(array.buffers[1], array.offset + array.length, 16)) return {problem::past_address_space};
        views_ = static_cast<const std::uint8_t*>(array.buffers[1]) + 16 * array.offset;
        length_ = array.length;
        return {};
    }

    // The view of a missing row is not read: Arrow leaves it undefined.
    problem check_row(std::int64_t i, text_view& text) const noexcept {
        if (!this->present(i)) return problem::none;
        const std::uint8_t* view = views_ + 16 * i;
        std::int32_t length = 0;
        std::memcpy(&length, view, 4);
        if (length < 0) return problem::negative_view_length;
        if (length <= 12) {
            text = text_view(reinterpret_cast<const char*>(view) + 4, static_cast<std::size_t>(length));
            return problem::none;
        }
        std::int32_t buffer = 0;
        std::int32_t offset = 0;
        std::memcpy(&buffer, view + 8, 4);
        std::memcpy(&offset, view + 12, 4);
        if (buffer < 0 || buffer >= count_) return problem::view_buffer;
        if (offset < 0 || std::int64_t{offset} + length > sizes_[buffer]) return problem::view_range;
        text = text_view(buffers_[buffer] + offset, static_cast<std::size_t>(length));
        return problem::none;
    }

    row_state read(std::int64_t i, text_view& text) const noexcept {
        if (check_row(i, text) != problem::none) return row_state::fault;
        return this->present(i) ? row_state::text : row_state::missing;
    }

    // As offset_rows::take_group. A text inline in its view is read into the
    // views next to it, so the group is neither the first nor the last of the
    // array's; one in a data buffer must have 16 bytes of the buffer from its
    // start and before its end. A missing row's view is not read: it stands
    // in the group empty, inline.
    using group = listed_group;
    group_take take_group(std::int64_t i, group& rows) const noexcept {
        if (i < 1 || i + static_cast<std::int64_t>(group_rows) >= length_) return {};
        const unsigned present = this->group_presence(i);
        std::size_t longest = 0;
        for (unsigned k = 0; k < group_rows; ++k) {
            const std::uint8_t* view = views_ + 16 * (i + k);
            std::int32_t length = 0;
            if (present >> k & 1) std::memcpy(&length, view, 4);
            if (length < 0 || !fits_group(static_cast<std::size_t>(length))) return {};
            const auto size = static_cast<unsigned>(length);
            if (size <= 12) {
                rows.starts[k] = reinterpret_cast<const char*>(view) + 4;
            } else {
                std::int32_t buffer = 0;
                std::int32_t offset = 0;
                std::memcpy(&buffer, view + 8, 4);
                std::memcpy(&offset, view + 12, 4);
                if (buffer < 0 || buffer >= count_ || offset < 0 || std::int64_t{offset} + 16 > sizes_[buffer] ||
                    std::int64_t{offset} + length > sizes_[buffer] || std::int64_t{offset} + length < 16)
                    return {};
                rows.starts[k] = buffers_[buffer] + offset;
            }
            rows.sizes[k] = size;
            longest = size > longest ? size : longest;
        }
        return {true, longest, present};
    }

private:
    const std::uint8_t* views_ = nullptr;
    std::int64_t length_ = 0;
    const char* const* buffers_ = nullptr;
    const std::int64_t* sizes_ = nullptr;
    std::int64_t count_ = 0;
};

// Whether `range` is one of the array's, as row_range says.
inline bool holds(const ArrowArray& array, row_range range) noexcept {
    return range.begin >= 0 && range.begin % 64 == 0 && range.begin <= range.end && range.end <= array.length;
}

// f(rows): `rows` the reader of `layout` over `array` (with or without
// presence bits, as the array has them), opened and found to hold `range`;
// else why the array or the range cannot be read.
template <class F>
verdict with_rows(string_layout layout, const ArrowArray& array, row_range range, F&& f) noexcept {
    const auto opened = [&]<class Rows>() -> verdict {
        if (auto v = check_layout(array, Rows::buffers); v.what != problem::none) return v;
        Rows rows;
        if (auto v = rows.open(array); v.what != problem::none) return v;
        if (!holds(array, range)) return {problem::outside_rows};
        return f(static_cast<const Rows&>(rows));
    };
    const bool nulls = may_have_nulls(array);
    switch (layout) {
        case string_layout::utf8:
            return nulls ? opened.template operator()<utf8_rows<true>>() : opened.template operator()<utf8_rows<false>>();
        case string_layout::large_utf8:
            return nulls ? opened.template operator()<large_utf8_rows<true>>()
                         : opened.template operator()<large_utf8_rows<false>>();
        case string_layout::view:
            return nulls ? opened.template operator()<view_rows<true>>() : opened.template operator()<view_rows<false>>();
    }
    return {problem::buffer_count};
}

// The indices of a dictionary array, of type Index, for the rows `range`:
// `index` at row 0 and the validity bitmap (NULL where every row is
// present), once the array's layout and extent are found sound.
template <class Index>
verdict open_indices(const ArrowArray& indices, row_range range, const Index*& index,
                     const std::uint8_t*& bitmap) noexcept {
    if (auto v = check_layout(indices, 2); v.what != problem::none) return v;
    if (!holds(indices, range)) return {problem::outside_rows};
    index = nullptr;
    bitmap = validity_of(indices);
    if (indices.length == 0) return {};
    if (indices.buffers[1] == nullptr) return {problem::missing_buffer};
    if (!addressable(indices.buffers[1], indices.offset + indices.length, sizeof(Index)))
        return {problem::past_address_space};
    index = static_cast<const Index*>(indices.buffers[1]) + indices.offset;
    return {};
}

// Whether the index `at` names a row of a dictionary of dictionary_length rows.
template <class Index>
bool index_in(Index at, std::int64_t dictionary_length) noexcept {
    if constexpr (std::is_signed_v<Index>)
        if (at < 0) return false;
    return static_cast<std::uint64_t>(at) < static_cast<std::uint64_t>(dictionary_length);
}

// f(Index{}) for the integer type an index type names; its result, or a
// buffer-count fault for a type no enumerator names.
template <class F>
verdict with_index_type(index_type type, F&& f) noexcept {
    switch (type) {
        case index_type::int8:
            return f(std::int8_t{});
        case index_type::uint8:
            return f(std::uint8_t{});
        case index_type::int16:
            return f(std::int16_t{});
        case index_type::uint16:
            return f(std::uint16_t{});
        case index_type::int32:
            return f(std::int32_t{});
        case index_type::uint32:
            return f(std::uint32_t{});
        case index_type::int64:
            return f(std::int64_t{});
        case index_type::uint64:
            return f(std::uint64_t{});
    }
    return {problem::buffer_count};
}

}  // namespace dakvolm::arrow::readers
