// What the AVX2 kernels read besides the text: the packing shuffles, the
// rank tables and the uniform constants.
#pragma once

#include <array>
#include <cstdint>

#include "checks/identifiers.hpp"
#include "checks/intrinsics.hpp"

#if defined(DAKVOLM_X86_LEVELS)

namespace dakvolm::avx2 {

// A 16-byte shuffle, for one text's register.
using shuffle_16 = std::array<std::uint8_t, 16>;

// A constant of 16 bytes, repeated to fill 32: a register of either width
// loads it at once, so that a column kernel's instructions take it from
// memory as an operand where registers run short, rather than keeping a
// broadcast of it on the stack.
using constant = std::array<std::uint8_t, 32>;

// Defined in tables.cpp, out of the compiler's sight: a uniform vector it
// knows is built from an immediate in three instructions, where one from
// memory is an operand of the instruction that uses it.
struct tables {
    // For each mask of 8 lanes, the shuffle that packs its set lanes to the
    // front in order; the lanes past them read 0x80, which pshufb turns
    // into 0.
    std::array<std::array<std::uint8_t, 8>, 256> pack_8;
    // For c kept lanes in the low half, the shuffle that moves the high
    // half's packed lanes (at 8 on) down to follow them.
    std::array<shuffle_16, 9> join_halves;
    // For c lanes already packed, the shuffle that moves a block's lanes up
    // by c. Past 16 lanes a text keeps too many already.
    std::array<shuffle_16, 17> shift_up;
    // pack_8 with 8 added, for the high half of a block.
    std::array<std::array<std::uint8_t, 8>, 256> pack_8_high;
    constant zero_char, nine, letter_bits, seventeen, twenty_five, minus_one, one_8;
    // 16-bit lanes: ceil(2^16 / 11), 10, all ones in lanes 0 and 4; 1, 11
    constant eleventh, ten, two_lanes, one_16, eleven_16;
};

// The rank tables and check lanes of each identifier, on a cache line of
// their own.
template <class Id>
struct alignas(64) constants {
    constant first, second, check_lanes;
    constant id_lanes;  // all ones in the identifier's lanes
    // For values plus 1: the tables' totals over the identifier's lanes
    // times ceil(2^16 / 11), in the sums' 16-bit lanes.
    constant totals_fraction;
};

extern const tables shared;

// Each identifier's constants, defined in tables.cpp for every row of the
// table (empty for a row the kernels do not take).
template <class Id>
struct constants_of {
    static const constants<Id> value;
};

#define DAKVOLM_CONSTANTS(id) extern template struct constants_of<id##_id>;
DAKVOLM_IDENTIFIERS(DAKVOLM_CONSTANTS)
#undef DAKVOLM_CONSTANTS

}  // namespace dakvolm::avx2

#endif
