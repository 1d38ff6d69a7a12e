// NEON's short-text kernel: a text of up to 32 bytes checked in registers,
// with no loop over its characters and no branch on them, each kept
// character weighed by its rank (TBL).
#pragma once

#include <cstdint>

#include "blocks.hpp"
#include "checks/short_text.hpp"

#if defined(DAKVOLM_NEON_LEVELS)

namespace dakvolm::neon {

// Each lane's own index.
alignas(16) inline constexpr std::uint8_t lane_index[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// One 16-byte block of the text: its kept characters' values and, through
// their ranks, the index of each into a rank table. `valid` marks the lanes
// that belong to the text and were not seen in an earlier block; `before`
// is the count kept in earlier blocks, in every lane.
template <class Id>
struct ranked_block {
    uint8x16_t values;  // character values of kept lanes, 0 elsewhere
    uint8x16_t index;   // rank of kept lanes, 0xFF elsewhere (TBL gives 0, as past 16 ranks)
    uint8x16_t count;   // kept so far, this block included, in every lane

    ranked_block(uint8x16_t bytes, uint8x16_t valid, uint8x16_t before) noexcept {
        const uint8x16_t kept = vandq_u8(neon::kept<typename Id::alphabet>(bytes), valid);
        values = vandq_u8(vsubq_u8(neon::store<typename Id::alphabet>(bytes), vdupq_n_u8('0')), kept);
        // Inclusive prefix sums of the keep flags, in four shifted additions.
        const uint8x16_t ones = vandq_u8(kept, vdupq_n_u8(1));
        const uint8x16_t zero = vdupq_n_u8(0);
        uint8x16_t prefix = vaddq_u8(ones, vextq_u8(zero, ones, 15));
        prefix = vaddq_u8(prefix, vextq_u8(zero, prefix, 14));
        prefix = vaddq_u8(prefix, vextq_u8(zero, prefix, 12));
        prefix = vaddq_u8(prefix, vextq_u8(zero, prefix, 8));
        prefix = vaddq_u8(prefix, before);
        index = vorrq_u8(vsubq_u8(prefix, ones), vmvnq_u8(kept));
        count = vdupq_laneq_u8(prefix, 15);
    }
};

// The weighted sum of the blocks' values with the weights a rank table gives.
template <class Table, class... Blocks>
unsigned weigh(const Table& table, const Blocks&... blocks) noexcept {
    const uint8x16_t weights = vld1q_u8(table.data());
    uint16x8_t sum = vdupq_n_u16(0);
    ((sum = vmlal_high_u8(vmlal_u8(sum, vget_low_u8(blocks.values), vget_low_u8(vqtbl1q_u8(weights, blocks.index))),
                          blocks.values, vqtbl1q_u8(weights, blocks.index))),
     ...);
    return vaddvq_u16(sum);
}

// The answer from the ranked blocks of a text, the last one's count the whole count.
template <class Id, class... Blocks>
bool is_valid_blocks(const Blocks&... blocks) noexcept {
    using tables = rank_tables<Id>;
    unsigned squares = 0;
    if constexpr (repeats_pass_check_digits<Id>) {
        uint16x8_t sum = vdupq_n_u16(0);
        ((sum = vmlal_high_u8(vmlal_u8(sum, vget_low_u8(blocks.values), vget_low_u8(blocks.values)), blocks.values,
                              blocks.values)),
         ...);
        squares = vaddvq_u16(sum);
    }
    const id_sums sums{weigh(tables::first, blocks...), weigh(tables::second, blocks...),
                       weigh(tables::check_digits, blocks...), squares};
    uint8x16_t count = vdupq_n_u8(0);
    ((count = blocks.count), ...);
    return (unsigned{vgetq_lane_u8(count, 0) == Id::length} & unsigned{is_valid_sums<Id>(sums)}) != 0;
}

// Whether a text of Id::length to 32 bytes holds a valid identifier: the
// blocks of short_text_limit, each kept character's rank from a prefix sum of
// the keep flags, TBL from rank to weight, widening multiply-adds for the
// weighted sums. Under 16 bytes it is one block.
template <class Id>
inline bool is_valid_text(text_view text) noexcept {
    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto n = static_cast<std::uint8_t>(text.size());
    static constexpr std::uint8_t halves[16] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7};
    if (n >= 16) {
        // 16 bytes at the start and 16 at the end, whose first 32 - n were in the first.
        const uint8x16_t tail_valid = vcgeq_u8(vld1q_u8(lane_index), vdupq_n_u8(static_cast<std::uint8_t>(32 - n)));
        const ranked_block<Id> first(vld1q_u8(p), vdupq_n_u8(0xFF), vdupq_n_u8(0));
        const ranked_block<Id> second(vld1q_u8(p + n - 16), tail_valid, first.count);
        return is_valid_blocks<Id>(first, second);
    }
    // 8 bytes at the start and 8 at the end in one block; the end's first 16 - n were in the start.
    const uint8x16_t bytes = vcombine_u8(vld1_u8(p), vld1_u8(p + n - 8));
    const uint8x16_t valid = vorrq_u8(vcombine_u8(vdup_n_u8(0xFF), vdup_n_u8(0)),
                                      vcgeq_u8(vld1q_u8(halves), vdupq_n_u8(static_cast<std::uint8_t>(16 - n))));
    return is_valid_blocks<Id>(ranked_block<Id>(bytes, valid, vdupq_n_u8(0)));
}

}  // namespace dakvolm::neon

#endif
