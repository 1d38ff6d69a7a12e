// The one bulk entry: the rows of any reader checked a group at a time
// where the level has a column kernel and the rows allow it, one at a time
// otherwise, into the reader's own answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kernels.hpp"
#include "shapes.hpp"

namespace dakvolm {

// The group a column kernel reads (group_rows, row_limit, readable_around):
// see shapes.hpp, which the kernels include.

// A group listed row by row, as most readers find their rows.
struct listed_group {
    const char* starts[group_rows];
    unsigned sizes[group_rows];
    const char* start(unsigned k) const noexcept { return starts[k]; }
    unsigned size(unsigned k) const noexcept { return sizes[k]; }
};

// A group whose rows are copied where the contract holds: for readers
// whose rows may end where their memory does. Each row of at least 8 bytes
// is two 8-byte or two 16-byte copies, its first bytes and its last, into
// a slot with room around it (a shorter row, one copy of its size); or a
// reader writes a row of up to row_limit bytes into the slot itself, and
// places it.
class copied_group : public listed_group {
public:
    char* slot(unsigned k) noexcept { return slots_[k] + readable_around; }
    void place(unsigned k, unsigned size) noexcept {
        starts[k] = slot(k);
        sizes[k] = size;
    }
    void copy(unsigned k, const char* text, unsigned size) noexcept {
        // Each copy of a size known here, so that it is one load and one
        // store, not a loop.
        if (size >= 16) {
            std::memcpy(slot(k), text, 16);
            std::memcpy(slot(k) + size - 16, text + size - 16, 16);
        } else if (size >= 8) {
            std::memcpy(slot(k), text, 8);
            std::memcpy(slot(k) + size - 8, text + size - 8, 8);
        } else {
            std::memcpy(slot(k), text, size);
        }
        place(k, size);
    }

private:
    alignas(16) char slots_[group_rows][readable_around + row_limit + readable_around]{};
};

// What a row reads as.
enum class row_state : std::uint8_t { text, missing, fault };

// What a reader found of a group's rows: whether they meet the contract
// above, the size of the longest, and which are present, bit k row k's. A
// missing row stands in its group as its reader finds it (its own extent,
// or empty where the reader has none), and its answer is masked off.
struct group_take {
    bool fits = false;
    std::size_t longest = 0;
    unsigned present = 0;
};
inline constexpr unsigned all_present = (1u << group_rows) - 1;

// A reader's rows, for answer_rows: `read(i, text)`, the row i's state and,
// for a text, its bytes; `take_group(i, group)`, for the group_rows rows
// from i, what it found, `group` holding them where they fit (none a
// fault), and else the rows are read one at a time. `group` is the
// reader's type of group.
//
// The answers: `push(present, valid)` for a row, `push_group(bits,
// present)` for a group's, bit k row k's, a missing row's answer bit 0.

// The row i into `out`; false where it reads as a fault. A function, not
// a lambda: a lambda is not compiled for the level's target.
template <class Check, class Rows, class Out>
inline bool answer_row(const Check& check, Rows& rows, std::int64_t i, Out& out) noexcept {
    text_view text;
    const row_state state = rows.read(i, text);
    if (state == row_state::fault) [[unlikely]]
        return false;
    out.push(state == row_state::text, state == row_state::text && check(text));
    return true;
}

// The rows [from, to) of `rows` into `out` with the code of level L. Gives
// the first row that reads as a fault, or `to`.
template <level L, class Id, class Rows, class Out>
std::int64_t answer_rows(Rows& rows, std::int64_t from, std::int64_t to, Out& out) noexcept {
    const check_at<L, Id> check;
    std::int64_t i = from;
    if constexpr (groups_at<L, Id>) {
        typename Rows::group group;
        for (; i + std::int64_t{group_rows} <= to; i += group_rows) {
            if (const group_take take = rows.take_group(i, group); take.fits) [[likely]] {
                // A group of missing rows only, as a sparse column has, needs no check.
                const unsigned valid =
                    take.present != 0 ? code_of<L>::template group_answers<Id>(group, take.longest) : 0;
                out.push_group(valid & take.present, take.present);
                continue;
            }
            for (std::int64_t k = i; k < i + std::int64_t{group_rows}; ++k)
                if (!answer_row(check, rows, k, out)) return k;
        }
    }
    for (; i < to; ++i)
        if (!answer_row(check, rows, i, out)) return i;
    return to;
}

// Whether a row of `size` bytes may stand in a group.
constexpr bool fits_group(std::size_t size) noexcept { return size <= row_limit; }

}  // namespace dakvolm
