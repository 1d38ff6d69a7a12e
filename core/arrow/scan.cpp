// The row loops: validated readers for each string layout, as the bulk
// entry's sources of rows, into the answer bitmaps; the reasons for the rows
// refused; and the dictionary lookup.
#include "scan.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "bitmap.hpp"
#include "checks/kernels.hpp"
#include "checks/rows.hpp"

namespace dakvolm::arrow {

namespace {

// The end of the addresses a process may have: 2^57 on a 64-bit machine,
// past the 2^56 bytes of user space that five-level paging gives. A buffer
// whose offsets or length put its end past it describes memory no process
// has: reading through it would only form a wild address.
constexpr std::uintptr_t address_limit =
    sizeof(void*) == 8 ? static_cast<std::uintptr_t>(std::uint64_t{1} << 57) : UINTPTR_MAX;

// Whether `count` (at least 0) items of `size` bytes from `base` end within
// the address space.
bool addressable(const void* base, std::int64_t count, std::size_t size) noexcept {
    const auto start = reinterpret_cast<std::uintptr_t>(base);
    return start <= address_limit && static_cast<std::uint64_t>(count) <= (address_limit - start) / size;
}

// The extent, then the buffer count (`buffers`, or any when -1), then the
// validity bitmap's place in the address space.
verdict check_layout(const ArrowArray& array, std::int64_t buffers) noexcept {
    if (auto v = check_extent(array); v.what != problem::none) return v;
    if (buffers >= 0 && array.n_buffers != buffers) return {problem::buffer_count};
    if (array.n_buffers > 0 && array.buffers == nullptr) return {problem::missing_buffer};
    if (may_have_nulls(array) && !addressable(array.buffers[0], (array.offset + array.length) / 8 + 1, 1))
        return {problem::past_address_space};
    return {};
}

const std::uint8_t* validity_of(const ArrowArray& array) noexcept {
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

// The answers of a range of rows into Arrow's bitmaps, for answer_rows:
// with Nulls, their presence too, and their missing ones counted.
template <bool Nulls>
class bitmap_answers {
public:
    bitmap_answers(answers& out, row_range range) noexcept
        : values_(out.values + range.begin / 8), presence_(Nulls ? out.validity + range.begin / 8 : nullptr) {}

    void push(bool present, bool valid) noexcept {
        values_.push(valid);
        if constexpr (Nulls) {
            presence_.push(present);
            nulls_ += !present;
        }
    }
    void push_group(unsigned bits, unsigned present) noexcept {
        values_.push_8(bits);
        if constexpr (Nulls) {
            presence_.push_8(present);
            nulls_ += std::popcount(~present & all_present);
        }
        ++groups_;
    }
    void finish(answers& out) noexcept {
        values_.finish();
        if constexpr (Nulls) presence_.finish();
        out.null_count += nulls_;
        out.groups += groups_;
    }

private:
    bit_writer values_;
    bit_writer presence_;
    std::int64_t nulls_ = 0;
    std::int64_t groups_ = 0;
};

// The answers for `range`; the first row that is unreadable stops it.
template <level L, class Id, class Rows>
verdict check_range(const Rows& rows, row_range range, answers& out) noexcept {
    bitmap_answers<Rows::nulls> written(out, range);
    const std::int64_t stop = answer_rows<L, Id>(rows, range.begin, range.end, written);
    if (stop != range.end) [[unlikely]] {
        text_view text;
        return {rows.check_row(stop, text), stop};
    }
    written.finish(out);
    return {};
}

// The reasons for the rows of `range`, once their answers are written: a row
// refused is read again, and its level's code tells why; the others keep 0
// (valid). Most rows are valid, and pass here as a bit of a word.
template <level L, class Id, class Rows>
void explain_range(const Rows& rows, row_range range, answers& out) noexcept {
    for (std::int64_t word = range.begin; word < range.end; word += 64) {
        std::uint64_t valid = 0;
        std::uint64_t present = ~std::uint64_t{0};
        // The bitmaps are padded to 64 bytes: a whole word is always theirs.
        std::memcpy(&valid, out.values + word / 8, sizeof valid);
        if constexpr (Rows::nulls) std::memcpy(&present, out.validity + word / 8, sizeof present);
        std::uint64_t refused = present & ~valid;
        if (range.end - word < 64) refused &= (std::uint64_t{1} << (range.end - word)) - 1;
        for (; refused != 0; refused &= refused - 1) {
            const std::int64_t i = word + std::countr_zero(refused);
            text_view text;
            // The answers read every row of the range already.
            rows.check_row(i, text);
            out.reasons[i] = static_cast<std::uint8_t>(explain_at<L, Id>(text));
        }
    }
}

// The rows explained a stretch at a time: the refused ones are read again
// while the check has them in the cache still, where a whole range's rows
// would be read from memory again.
constexpr std::int64_t explained_rows = 1024;

// The answers for `range` and, where `out` takes them, the reasons.
template <level L, class Id, class Rows>
verdict answer_range(const Rows& rows, row_range range, answers& out) noexcept {
    if (out.reasons == nullptr) return check_range<L, Id>(rows, range, out);
    for (std::int64_t begin = range.begin; begin < range.end; begin += explained_rows) {
        const row_range stretch{begin, std::min(range.end, begin + explained_rows)};
        if (auto v = check_range<L, Id>(rows, stretch, out); v.what != problem::none) return v;
        explain_range<L, Id>(rows, stretch, out);
    }
    return {};
}

// Whether `range` is one of the array's, as row_range says.
bool holds(const ArrowArray& array, row_range range) noexcept {
    return range.begin >= 0 && range.begin % 64 == 0 && range.begin <= range.end && range.end <= array.length;
}

template <level L, class Id, class Rows>
verdict scan_with(const ArrowArray& array, row_range range, answers& out) noexcept {
    if (auto v = check_layout(array, Rows::buffers); v.what != problem::none) return v;
    Rows rows;
    if (auto v = rows.open(array); v.what != problem::none) return v;
    if (!holds(array, range)) return {problem::outside_rows};
    return answer_range<L, Id>(rows, range, out);
}

template <level L, class Id, template <bool> class Rows>
verdict scan_rows(const ArrowArray& array, row_range range, answers& out) noexcept {
    if (may_have_nulls(array)) return scan_with<L, Id, Rows<true>>(array, range, out);
    return scan_with<L, Id, Rows<false>>(array, range, out);
}

template <level L, class Id>
verdict scan_at(string_layout layout, const ArrowArray& array, row_range range, answers& out) noexcept {
    switch (layout) {
        case string_layout::utf8:
            return scan_rows<L, Id, utf8_rows>(array, range, out);
        case string_layout::large_utf8:
            return scan_rows<L, Id, large_utf8_rows>(array, range, out);
        case string_layout::view:
            return scan_rows<L, Id, view_rows>(array, range, out);
    }
    return {problem::buffer_count};
}

// Each level's scan compiled for it, with the check inlined into the loop.
template <class Id>
struct scan_body {
    using signature = verdict(string_layout, const ArrowArray&, row_range, answers&) noexcept;
    template <level L>
    static verdict run(string_layout layout, const ArrowArray& array, row_range range, answers& out) noexcept {
        return scan_at<L, Id>(layout, array, range, out);
    }
};

template <class Index>
verdict map_indices(const ArrowArray& indices, row_range range, const answers& dictionary,
                    std::int64_t dictionary_length, answers& out) noexcept {
    if (auto v = check_layout(indices, 2); v.what != problem::none) return v;
    if (!holds(indices, range)) return {problem::outside_rows};
    if (indices.length == 0) return {};
    if (indices.buffers[1] == nullptr) return {problem::missing_buffer};
    if (!addressable(indices.buffers[1], indices.offset + indices.length, sizeof(Index)))
        return {problem::past_address_space};
    const Index* index = static_cast<const Index*>(indices.buffers[1]) + indices.offset;
    const std::uint8_t* bitmap = validity_of(indices);
    bit_writer values(out.values + range.begin / 8);
    bit_writer presence(out.validity == nullptr ? nullptr : out.validity + range.begin / 8);
    std::int64_t nulls = 0;
    for (std::int64_t i = range.begin; i < range.end; ++i) {
        bool present = bitmap == nullptr || get_bit(bitmap, indices.offset + i);
        bool valid = false;
        if (present) {
            const Index at = index[i];
            if constexpr (std::is_signed_v<Index>)
                if (at < 0) return {problem::index_range, i};
            if (static_cast<std::uint64_t>(at) >= static_cast<std::uint64_t>(dictionary_length))
                return {problem::index_range, i};
            const auto row = static_cast<std::int64_t>(at);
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

verdict check_extent(const ArrowArray& array) noexcept {
    if (array.length < 0) return {problem::negative_length};
    if (array.offset < 0) return {problem::negative_offset};
    // Both are at least 0 here, and the offset past the end must fit too.
    if (array.length >= INT64_MAX - array.offset) return {problem::too_long};
    return {};
}

bool may_have_nulls(const ArrowArray& array) noexcept {
    return array.null_count != 0 && array.n_buffers > 0 && array.buffers != nullptr && array.buffers[0] != nullptr;
}

template <class Id>
scan_function scan_for(level l) noexcept {
    return compiled_for<scan_body<Id>>(l);
}

#define DAKVOLM_SCAN(id) template scan_function scan_for<id##_id>(level) noexcept;
DAKVOLM_IDENTIFIERS(DAKVOLM_SCAN)
#undef DAKVOLM_SCAN

verdict map_dictionary(index_type type, const ArrowArray& indices, row_range range, const answers& dictionary,
                       std::int64_t dictionary_length, answers& out) noexcept {
    switch (type) {
        case index_type::int8:
            return map_indices<std::int8_t>(indices, range, dictionary, dictionary_length, out);
        case index_type::uint8:
            return map_indices<std::uint8_t>(indices, range, dictionary, dictionary_length, out);
        case index_type::int16:
            return map_indices<std::int16_t>(indices, range, dictionary, dictionary_length, out);
        case index_type::uint16:
            return map_indices<std::uint16_t>(indices, range, dictionary, dictionary_length, out);
        case index_type::int32:
            return map_indices<std::int32_t>(indices, range, dictionary, dictionary_length, out);
        case index_type::uint32:
            return map_indices<std::uint32_t>(indices, range, dictionary, dictionary_length, out);
        case index_type::int64:
            return map_indices<std::int64_t>(indices, range, dictionary, dictionary_length, out);
        case index_type::uint64:
            return map_indices<std::uint64_t>(indices, range, dictionary, dictionary_length, out);
    }
    return {problem::buffer_count};
}

}  // namespace dakvolm::arrow
