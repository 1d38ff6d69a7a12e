// The forms the rows of a column are usually in: the identifier bare, and
// written with its separators, each maybe after a label or a space. A row
// of a size that keeps its characters exactly where that size's form does
// packs with one shuffle that its size chooses, where any other row needs
// its kept lanes found and packed one by one. A column kernel packs a
// group's rows this way, tells whether each had its size's form, and takes
// the rows that had not one at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "identifiers.hpp"

namespace dakvolm {

// The row sizes a shape is kept for: every size a group's row may have.
inline constexpr std::size_t shape_sizes = 33;

// A group is group_rows rows, each of at most row_limit bytes, and from
// each row's start 16 bytes are readable, and 16 before its end: a column
// kernel reads a row as its first 16 bytes and its last 16, and masks off
// what lies outside the row. A group gives each row's start and size:
// start(k), size(k). A row shorter than the identifier (an empty one, as
// real columns hold for a missing number) has no form: the kernel answers
// it invalid with the rest of its group. Here, beside the shapes, so that
// the kernels, which rows.hpp includes, name it too.
inline constexpr std::size_t group_rows = 8;
inline constexpr std::size_t row_limit = 32;
inline constexpr std::size_t readable_around = 16;
static_assert(row_limit < shape_sizes, "a column kernel looks up the shape of every size a row may have");

// A row is read as two 16-byte halves, its first 16 bytes and its last 16
// (a row of 16 bytes or fewer in its first half alone, the second then
// left out). For each half: `pack`, the pshufb indices that bring the
// form's kept characters to the lanes of their ranks, 0x80 in every other
// lane, so that the two halves shuffled and joined with OR hold the
// identifier packed; `dropped`, all ones in the lanes the form drops. A
// size below the identifier's length has no form: it packs nothing, every
// lane empty, as such a row keeps too few characters whatever it holds.
struct shape {
    std::array<std::uint8_t, 32> pack;
    std::array<std::uint8_t, 32> dropped;
};

template <class Id>
constexpr std::array<shape, shape_sizes> make_shapes() noexcept {
    std::array<shape, shape_sizes> shapes{};
    for (shape& s : shapes) s.pack.fill(0x80);
    const auto add = [&shapes](std::size_t size, auto kept) {
        shape& s = shapes[size];
        std::size_t rank = 0;
        for (std::size_t at = 0; at < size; ++at) {
            // The first half holds bytes 0 to 15; the second, for a row
            // over 16 bytes, bytes size - 16 to size - 1.
            const bool first = at < 16;
            const std::size_t half = first ? 0 : 16;
            const auto lane = static_cast<std::uint8_t>(first ? at : at - (size - 16));
            if (kept(at))
                s.pack[half + rank++] = lane;
            else
                s.dropped[half + lane] = 0xFF;
        }
    };
    // Every size from the bare form's up: the written form's, or below it
    // the bare one's, after as many dropped bytes as the size has more.
    constexpr std::size_t written = Id::written.size();
    for (std::size_t size = Id::length; size < shape_sizes; ++size) {
        const std::size_t before = size - (size >= written ? written : Id::length);
        add(size, [before, size](std::size_t at) {
            return at >= before && (size < written || Id::written[at - before] == '0');
        });
    }
    return shapes;
}

template <class Id>
alignas(64) inline constexpr std::array<shape, shape_sizes> shapes = make_shapes<Id>();

}  // namespace dakvolm
