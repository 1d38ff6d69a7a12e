// The NEON column kernel: each of the eight rows of a group (see
// checks/rows.hpp) packed with the one TBL of its size's form
// (checks/shapes.hpp) and weighed as the short-text kernel weighs a block,
// with no branch on a row. Where a row keeps a character its form drops (a
// stray letter, a separator moved), it is answered again by the short-text
// kernel.
#pragma once

#include <cstdint>

#include "checks/shapes.hpp"
#include "text.hpp"

#if defined(DAKVOLM_NEON_LEVELS)

namespace dakvolm::neon {

// A row packed by its form, as is_valid_blocks reads a block: its values in
// rank order, each lane's rank its own, and `count` Id::length where every
// identifier lane was kept, 0 where the form keeps a character the row
// drops (the row then keeps too few, as one without strays keeps nothing
// where its form drops).
struct packed_block {
    uint8x16_t values, index, count;
};

// One half of a row: its kept values plus 1 (0 for a dropped lane) packed by
// the form's half, and its kept lanes where the form drops, into `strays`.
template <class Id>
inline uint8x16_t packed_half(const char* text, const std::uint8_t* pack, const std::uint8_t* dropped,
                              uint8x16_t& strays) noexcept {
    const uint8x16_t bytes = vld1q_u8(reinterpret_cast<const std::uint8_t*>(text));
    const uint8x16_t kept = neon::kept<typename Id::alphabet>(bytes);
    strays = vorrq_u8(strays, vandq_u8(kept, vld1q_u8(dropped)));
    const uint8x16_t values = vandq_u8(vsubq_u8(store<typename Id::alphabet>(bytes), vdupq_n_u8('0' - 1)), kept);
    return vqtbl1q_u8(values, vld1q_u8(pack));
}

// Row k: its first 16 bytes and, in a group with a row over 16 bytes
// (Long), its last 16.
template <class Id, bool Long, class Group>
inline packed_block packed_row(const Group& rows, unsigned k, uint8x16_t& strays) noexcept {
    const unsigned size = rows.size(k);
    const char* text = rows.start(k);
    const shape& form = shapes<Id>[size];
    uint8x16_t id = packed_half<Id>(text, form.pack.data(), form.dropped.data(), strays);
    if constexpr (Long)
        id = vorrq_u8(id, packed_half<Id>(text + size - 16, form.pack.data() + 16, form.dropped.data() + 16, strays));
    // Lanes past the identifier read 0xFF here, so that only an empty
    // identifier lane makes the minimum 0.
    const uint8x16_t beyond = vcgeq_u8(vld1q_u8(lane_index), vdupq_n_u8(Id::length));
    const bool full = vminvq_u8(vorrq_u8(id, beyond)) != 0;
    return {vqsubq_u8(id, vdupq_n_u8(1)), vld1q_u8(lane_index), vdupq_n_u8(full ? Id::length : 0)};
}

// Whether each of the eight rows holds a valid Id, bit k for row k; rows over
// 16 bytes when Long.
template <class Id, bool Long, class Group>
inline unsigned group_valid(const Group& rows) noexcept {
    uint8x16_t strays = vdupq_n_u8(0);
    unsigned valid = 0;
    for (unsigned k = 0; k < group_rows; ++k)
        valid |= unsigned{ranked::is_valid_blocks<vocabulary, Id>(packed_row<Id, Long>(rows, k, strays))} << k;
    if (vmaxvq_u8(strays) == 0) [[likely]]
        return valid;
    // Some row is not in its form: each row whose own strays show it is
    // answered as a text (a row of any size reads as a long one here: the
    // group's contract has 16 bytes readable before its end).
    for (unsigned k = 0; k < group_rows; ++k) {
        uint8x16_t own = vdupq_n_u8(0);
        packed_row<Id, true>(rows, k, own);
        if (vmaxvq_u8(own) == 0) continue;
        const bool answer = is_valid_text<Id>(text_view(rows.start(k), rows.size(k)));
        valid = (valid & ~(1u << k)) | unsigned{answer} << k;
    }
    return valid;
}

template <class Id, class Group>
inline unsigned group_answers(const Group& rows, std::size_t longest) noexcept {
    if (longest <= 16) return group_valid<Id, false>(rows);
    return group_valid<Id, true>(rows);
}

}  // namespace dakvolm::neon

#endif
