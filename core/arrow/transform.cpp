// The row loops of the transforms: a label or a text for each row of an
// array, and the texts of a dictionary's rows looked up by index.
#include "transform.hpp"

#include <cstring>
#include <type_traits>

#include "bitmap.hpp"
#include "readers.hpp"

namespace dakvolm::arrow {

namespace {

using namespace readers;

void set_bit(std::uint8_t* bitmap, std::int64_t i) noexcept {
    bitmap[i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
}

void set_offset(answers& out, std::int64_t i, std::int64_t at) noexcept {
    if (out.large)
        static_cast<std::int64_t*>(out.offsets)[i] = at;
    else
        static_cast<std::int32_t*>(out.offsets)[i] = static_cast<std::int32_t>(at);
}

// A row's text, written at the end of the data written so far; none leaves
// it missing.
void push_text(answers& out, std::int64_t i, std::size_t size) noexcept {
    if (size == 0) {
        ++out.null_count;
    } else {
        set_bit(out.validity, i);
        out.written += static_cast<std::int64_t>(size);
    }
    set_offset(out, i + 1, out.written);
}

template <class Rows>
verdict transform_with(const ArrowArray& array, row_range range, const transform& how, answers& out) noexcept {
    if (auto v = check_layout(array, Rows::buffers); v.what != problem::none) return v;
    Rows rows;
    if (auto v = rows.open(array); v.what != problem::none) return v;
    if (!holds(array, range)) return {problem::outside_rows};
    for (std::int64_t i = range.begin; i < range.end; ++i) {
        text_view text;
        const row_state state = rows.read(i, text);
        if (state == row_state::fault) [[unlikely]]
            return {rows.check_row(i, text), i};
        const bool present = state == row_state::text;
        if (how.clean != nullptr) {
            push_text(out, i, present ? how.clean(text, out.data + out.written) : 0);
            continue;
        }
        if (!present) {
            ++out.null_count;
            continue;
        }
        if (out.validity != nullptr) set_bit(out.validity, i);
        if (how.label != nullptr)
            out.reasons[i] = how.label(text);
        else if (how.check(text))
            set_bit(out.values, i);
    }
    return {};
}

template <template <bool> class Rows>
verdict transform_of(const ArrowArray& array, row_range range, const transform& how, answers& out) noexcept {
    if (may_have_nulls(array)) return transform_with<Rows<true>>(array, range, how, out);
    return transform_with<Rows<false>>(array, range, how, out);
}

template <class Offset>
text_view text_at(const answers& texts, std::int64_t row) noexcept {
    const auto* offsets = static_cast<const Offset*>(texts.offsets);
    return {texts.data + offsets[row], static_cast<std::size_t>(offsets[row + 1] - offsets[row])};
}

template <class Index>
verdict map_texts_of(const ArrowArray& indices, row_range range, const answers& dictionary,
                     std::int64_t dictionary_length, answers& out) noexcept {
    if (auto v = check_layout(indices, 2); v.what != problem::none) return v;
    if (!holds(indices, range)) return {problem::outside_rows};
    if (indices.length == 0) return {};
    if (indices.buffers[1] == nullptr) return {problem::missing_buffer};
    if (!addressable(indices.buffers[1], indices.offset + indices.length, sizeof(Index)))
        return {problem::past_address_space};
    const Index* index = static_cast<const Index*>(indices.buffers[1]) + indices.offset;
    const std::uint8_t* bitmap = validity_of(indices);
    for (std::int64_t i = range.begin; i < range.end; ++i) {
        std::size_t size = 0;
        if (bitmap == nullptr || get_bit(bitmap, indices.offset + i)) {
            const Index at = index[i];
            if constexpr (std::is_signed_v<Index>)
                if (at < 0) return {problem::index_range, i};
            if (static_cast<std::uint64_t>(at) >= static_cast<std::uint64_t>(dictionary_length))
                return {problem::index_range, i};
            const auto row = static_cast<std::int64_t>(at);
            const text_view text = dictionary.large ? text_at<std::int64_t>(dictionary, row)
                                                    : text_at<std::int32_t>(dictionary, row);
            std::memcpy(out.data + out.written, text.data(), text.size());
            size = text.size();
        }
        push_text(out, i, size);
    }
    return {};
}

}  // namespace

verdict transform_rows(string_layout layout, const ArrowArray& array, row_range range, const transform& how,
                       answers& out) noexcept {
    switch (layout) {
        case string_layout::utf8:
            return transform_of<utf8_rows>(array, range, how, out);
        case string_layout::large_utf8:
            return transform_of<large_utf8_rows>(array, range, how, out);
        case string_layout::view:
            return transform_of<view_rows>(array, range, how, out);
    }
    return {problem::buffer_count};
}

verdict map_texts(index_type type, const ArrowArray& indices, row_range range, const answers& dictionary,
                  std::int64_t dictionary_length, answers& out) noexcept {
    switch (type) {
        case index_type::int8:
            return map_texts_of<std::int8_t>(indices, range, dictionary, dictionary_length, out);
        case index_type::uint8:
            return map_texts_of<std::uint8_t>(indices, range, dictionary, dictionary_length, out);
        case index_type::int16:
            return map_texts_of<std::int16_t>(indices, range, dictionary, dictionary_length, out);
        case index_type::uint16:
            return map_texts_of<std::uint16_t>(indices, range, dictionary, dictionary_length, out);
        case index_type::int32:
            return map_texts_of<std::int32_t>(indices, range, dictionary, dictionary_length, out);
        case index_type::uint32:
            return map_texts_of<std::uint32_t>(indices, range, dictionary, dictionary_length, out);
        case index_type::int64:
            return map_texts_of<std::int64_t>(indices, range, dictionary, dictionary_length, out);
        case index_type::uint64:
            return map_texts_of<std::uint64_t>(indices, range, dictionary, dictionary_length, out);
    }
    return {problem::buffer_count};
}

}  // namespace dakvolm::arrow
