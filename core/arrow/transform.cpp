// The row loops of the transforms: a label or a text for each row of an
// array, by a function of a text or inlined for each level (an identifier's
// forms and findings), and the texts of a dictionary's rows looked up by
// index.
#include "transform.hpp"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "checks/operations.hpp"

#include "bitmap.hpp"
#include "checks/dispatch.hpp"
#include "ranges.hpp"
#include "readers.hpp"

namespace dakvolm::arrow {

namespace {

using namespace readers;
using namespace ranges;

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

// Each row of `range`, its check written (out.values), as its form: the
// valid ones' texts, the others missing.
template <level L, class Id, form F, class Rows>
void write_forms(const Rows& rows, row_range range, answers& out) noexcept {
    for (std::int64_t i = range.begin; i < range.end; ++i) {
        if (!get_bit(out.values, i)) {
            push_text(out, i, 0);
            continue;
        }
        text_view text;
        rows.check_row(i, text);
        char chars[Id::length];
        kept_of_valid<Id, typename code_of<L>::blocks>(text, chars);
        write_form<Id>(F, chars, out.data + out.written);
        push_text(out, i, size_of<Id>(F));
    }
}

template <level L, class Id, form F, class Rows>
verdict forms_with(const ArrowArray& array, row_range range, answers& out) noexcept {
    if (auto v = check_layout(array, Rows::buffers); v.what != problem::none) return v;
    Rows rows;
    if (auto v = rows.open(array); v.what != problem::none) return v;
    if (!holds(array, range)) return {problem::outside_rows};
    // The checks first, into the values (the presence, where rows may be
    // missing, is the texts' to write): a stretch at a time, so that the
    // valid rows are read again from the cache.
    std::uint8_t* const validity = out.validity;
    for (std::int64_t begin = range.begin; begin < range.end; begin += explained_rows) {
        const row_range stretch{begin, std::min(range.end, begin + explained_rows)};
        const std::int64_t nulls = out.null_count;
        out.validity = Rows::nulls ? validity : nullptr;
        const verdict checked = check_range<L, Id>(rows, stretch, out);
        if (checked.what == problem::none && out.pad_zeros) pad_range<Id>(rows, stretch, out);
        out.validity = validity;
        if (checked.what != problem::none) return checked;
        if constexpr (Rows::nulls)
            std::memset(validity + stretch.begin / 8, 0, static_cast<std::size_t>(stretch.end - stretch.begin + 7) / 8);
        out.null_count = nulls;
        write_forms<L, Id, F>(rows, stretch, out);
    }
    return {};
}

template <class Id, form F>
struct form_body {
    using signature = verdict(string_layout, const ArrowArray&, row_range, answers&) noexcept;
    template <level L>
    static verdict run(string_layout layout, const ArrowArray& array, row_range range, answers& out) noexcept {
        const bool nulls = may_have_nulls(array);
        switch (layout) {
            case string_layout::utf8:
                return nulls ? forms_with<L, Id, F, utf8_rows<true>>(array, range, out)
                             : forms_with<L, Id, F, utf8_rows<false>>(array, range, out);
            case string_layout::large_utf8:
                return nulls ? forms_with<L, Id, F, large_utf8_rows<true>>(array, range, out)
                             : forms_with<L, Id, F, large_utf8_rows<false>>(array, range, out);
            case string_layout::view:
                return nulls ? forms_with<L, Id, F, view_rows<true>>(array, range, out)
                             : forms_with<L, Id, F, view_rows<false>>(array, range, out);
        }
        return {problem::buffer_count};
    }
};

// Id's findings as a transform's label, inlined into its loop.
template <class Id>
struct findings_label {
    static std::uint8_t label(text_view text) noexcept { return static_cast<std::uint8_t>(finding_of<Id>(text)); }
};

template <class Id>
struct findings_scan_body {
    using signature = verdict(string_layout, const ArrowArray&, row_range, answers&) noexcept;
    template <level L>
    static verdict run(string_layout layout, const ArrowArray& array, row_range range, answers& out) noexcept {
        constexpr transform how{nullptr, findings_label<Id>::label, nullptr};
        return transform_rows(layout, array, range, how, out);
    }
};

template <class Offset>
text_view text_at(const answers& texts, std::int64_t row) noexcept {
    const auto* offsets = static_cast<const Offset*>(texts.offsets);
    return {texts.data + offsets[row], static_cast<std::size_t>(offsets[row + 1] - offsets[row])};
}

template <class Index>
verdict map_texts_of(const ArrowArray& indices, row_range range, const answers& dictionary,
                     std::int64_t dictionary_length, answers& out) noexcept {
    const Index* index = nullptr;
    const std::uint8_t* bitmap = nullptr;
    if (auto v = open_indices(indices, range, index, bitmap); v.what != problem::none) return v;
    if (indices.length == 0) return {};
    for (std::int64_t i = range.begin; i < range.end; ++i) {
        std::size_t size = 0;
        if (bitmap == nullptr || get_bit(bitmap, indices.offset + i)) {
            const Index at = index[i];
            if (!index_in(at, dictionary_length)) return {problem::index_range, i};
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

template <class Id, form F>
scan_function form_scan_for(level l) noexcept {
    return compiled_for<form_body<Id, F>>(l);
}

template <class Id>
scan_function findings_scan_for(level l) noexcept {
    return compiled_for<findings_scan_body<Id>>(l);
}

#define DAKVOLM_FORM_SCANS(id)                                                                  \
    template scan_function form_scan_for<id##_id, form::normalized>(level) noexcept;            \
    template scan_function form_scan_for<id##_id, form::formatted>(level) noexcept;             \
    template scan_function findings_scan_for<id##_id>(level) noexcept;
DAKVOLM_IDENTIFIERS(DAKVOLM_FORM_SCANS)
#undef DAKVOLM_FORM_SCANS
#define DAKVOLM_MASK_SCAN(op, verb, sql, id) template scan_function form_scan_for<id##_id, form::masked>(level) noexcept;
DAKVOLM_MASKS(DAKVOLM_MASK_SCAN)
#undef DAKVOLM_MASK_SCAN

verdict map_texts(index_type type, const ArrowArray& indices, row_range range, const answers& dictionary,
                 std::int64_t dictionary_length, answers& out) noexcept {
    return with_index_type(type, [&]<class Index>(Index) {
        return map_texts_of<Index>(indices, range, dictionary, dictionary_length, out);
    });
}

}  // namespace dakvolm::arrow
