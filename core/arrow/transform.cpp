// The row loops of the transforms: a label or a text for each row of an
// array, by a function of a text or inlined for each level (an identifier's
// forms and findings), and the texts of a dictionary's rows looked up by
// index.
#include "transform.hpp"

#include <algorithm>
#include <cstring>

#include "bitmap.hpp"
#include "checks/dispatch.hpp"
#include "checks/operations.hpp"
#include "ranges.hpp"
#include "readers.hpp"

namespace dakvolm::arrow {

namespace {

using namespace readers;
using namespace ranges;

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

// present(i, text) for each present row i of `range`, missing(i) for each
// missing one; the first row that is unreadable stops it.
template <class Rows, class Present, class Missing>
verdict each_row(const Rows& rows, row_range range, Present present, Missing missing) noexcept {
    for (std::int64_t i = range.begin; i < range.end; ++i) {
        text_view text;
        const row_state state = rows.read(i, text);
        if (state == row_state::fault) [[unlikely]]
            return {rows.check_row(i, text), i};
        if (state == row_state::text)
            present(i, text);
        else
            missing(i);
    }
    return {};
}

// A present row's label (or check) by `label`, and its presence where the
// answers hold presence bits; a missing row counted.
template <class Rows, class Label>
verdict label_rows(const Rows& rows, row_range range, answers& out, Label label) noexcept {
    return each_row(
        rows, range,
        [&](std::int64_t i, text_view text) {
            if (out.validity != nullptr) set_bit(out.validity, i);
            label(i, text);
        },
        [&](std::int64_t) { ++out.null_count; });
}

template <class Rows>
verdict transform_range(const Rows& rows, row_range range, const transform& how, answers& out) noexcept {
    if (how.clean != nullptr)
        // Every row has its offset: a missing row, as one without a text, is empty.
        return each_row(
            rows, range, [&](std::int64_t i, text_view text) { push_text(out, i, how.clean(text, out.data + out.written)); },
            [&](std::int64_t i) { push_text(out, i, 0); });
    return label_rows(rows, range, out, [&](std::int64_t i, text_view text) {
        if (how.label != nullptr)
            out.reasons[i] = how.label(text);
        else if (how.check(text))
            set_bit(out.values, i);
    });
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

// The forms of `range`: the checks first, into the values (and the presence,
// where rows may be missing, which pad zeros reads), a stretch at a time,
// so that the valid rows are read again from the cache; then the texts,
// whose own presence replaces the rows'.
template <level L, class Id, form F, class Rows>
verdict forms_range(const Rows& rows, row_range range, answers& out) noexcept {
    for (std::int64_t begin = range.begin; begin < range.end; begin += explained_rows) {
        const row_range stretch{begin, std::min(range.end, begin + explained_rows)};
        const std::int64_t nulls = out.null_count;
        if (auto v = check_range<L, Id>(rows, stretch, out); v.what != problem::none) return v;
        if (out.pad_zeros) pad_range<Id>(rows, stretch, out);
        if constexpr (Rows::nulls)
            std::memset(out.validity + stretch.begin / 8, 0,
                        static_cast<std::size_t>(stretch.end - stretch.begin + 7) / 8);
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
        return with_rows(layout, array, range, [&]<class Rows>(const Rows& rows) {
            return forms_range<L, Id, F>(rows, range, out);
        });
    }
};

// Id's findings, inlined into the loop.
template <class Id>
struct findings_scan_body {
    using signature = verdict(string_layout, const ArrowArray&, row_range, answers&) noexcept;
    template <level L>
    static verdict run(string_layout layout, const ArrowArray& array, row_range range, answers& out) noexcept {
        return with_rows(layout, array, range, [&](const auto& rows) {
            return label_rows(rows, range, out, [&](std::int64_t i, text_view text) {
                out.reasons[i] = static_cast<std::uint8_t>(finding_of<Id>(text));
            });
        });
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
    return with_rows(layout, array, range, [&](const auto& rows) { return transform_range(rows, range, how, out); });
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
