// The answers of a range of rows, at level L, into Arrow's bitmaps: the
// check a group at a time through the bulk entry, then the zeros padded and
// the reasons of the rows refused, a stretch at a time.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "bitmap.hpp"
#include "checks/clean.hpp"
#include "checks/kernels.hpp"
#include "checks/rows.hpp"
#include "scan.hpp"

namespace dakvolm::arrow::ranges {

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

// Calls `refused(i, text)` for each present row i of `range` whose answer,
// written already, is not valid: most rows are valid, and pass here as a
// bit of a word.
template <class Rows, class Refused>
void for_each_refused(const Rows& rows, row_range range, const answers& out, Refused refused_row) noexcept {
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
            refused_row(i, text);
        }
    }
}

// Where `out` pads zeros, each row of `range` refused that lost leading
// zeros is valid: before the reasons, so that it is explained as valid.
template <class Id, class Rows>
void pad_range(const Rows& rows, row_range range, answers& out) noexcept {
    for_each_refused(rows, range, out, [&out](std::int64_t i, text_view text) {
        if (lost_zeros<Id>(text)) set_bit(out.values, i);
    });
}

// The reasons for the rows of `range`, once their answers are written: a row
// refused is read again, and its level's code tells why, as Id's label;
// the others keep 0 (valid).
template <level L, class Id, class Rows>
void explain_range(const Rows& rows, row_range range, answers& out) noexcept {
    for_each_refused(rows, range, out, [&out](std::int64_t i, text_view text) {
        out.reasons[i] = label_of<Id>(explain_at<L, Id>(text));
    });
}

// The rows explained a stretch at a time: the refused ones are read again
// while the check has them in the cache still, where a whole range's rows
// would be read from memory again.
constexpr std::int64_t explained_rows = 1024;

// The answers for `range`, padded where `out` pads, and, where `out` takes
// them, the reasons.
template <level L, class Id, class Rows>
verdict answer_range(const Rows& rows, row_range range, answers& out) noexcept {
    if (out.reasons == nullptr && !out.pad_zeros) return check_range<L, Id>(rows, range, out);
    for (std::int64_t begin = range.begin; begin < range.end; begin += explained_rows) {
        const row_range stretch{begin, std::min(range.end, begin + explained_rows)};
        if (auto v = check_range<L, Id>(rows, stretch, out); v.what != problem::none) return v;
        if (out.pad_zeros) pad_range<Id>(rows, stretch, out);
        if (out.reasons != nullptr) explain_range<L, Id>(rows, stretch, out);
    }
    return {};
}

}  // namespace dakvolm::arrow::ranges
