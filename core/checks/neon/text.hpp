// NEON's short-text kernel: a text of up to 32 bytes checked in registers,
// with no loop over its characters and no branch on them, each kept
// character weighed by its rank (ranked_text.hpp) through TBL.
#pragma once

#include <cstddef>
#include <cstdint>

#include "blocks.hpp"
#include "checks/ranked_text.hpp"
#include "checks/short_text.hpp"

#if defined(DAKVOLM_NEON_LEVELS)

namespace dakvolm::neon {

// Each lane's own index.
alignas(16) inline constexpr std::uint8_t lane_index[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// The vocabulary of the ranked short-text kernel, in NEON: TBL from rank to
// weight, widening multiply-adds for the weighted sums.
struct vocabulary {
    using bytes = uint8x16_t;
    using sums = uint16x8_t;

    static bytes load(const char* p) noexcept { return vld1q_u8(reinterpret_cast<const std::uint8_t*>(p)); }
    static bytes load_table(const std::uint8_t* p) noexcept { return vld1q_u8(p); }
    static bytes load_halves(const char* low, const char* high) noexcept {
        return vcombine_u8(vld1_u8(reinterpret_cast<const std::uint8_t*>(low)),
                           vld1_u8(reinterpret_cast<const std::uint8_t*>(high)));
    }
    static bytes zero() noexcept { return vdupq_n_u8(0); }
    static bytes all() noexcept { return vdupq_n_u8(0xFF); }
    static bytes splat(char c) noexcept { return vdupq_n_u8(static_cast<std::uint8_t>(c)); }
    static bytes lanes_from(std::size_t k) noexcept {
        return vcgeq_u8(vld1q_u8(lane_index), vdupq_n_u8(static_cast<std::uint8_t>(k)));
    }
    static bytes high_lanes_from(std::size_t k) noexcept {
        static constexpr std::uint8_t halves[16] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7};
        return vorrq_u8(vcombine_u8(vdup_n_u8(0xFF), vdup_n_u8(0)),
                        vcgeq_u8(vld1q_u8(halves), vdupq_n_u8(static_cast<std::uint8_t>(k))));
    }
    template <class Alphabet>
    static bytes kept(bytes b) noexcept {
        return neon::kept<Alphabet>(b);
    }
    template <class Alphabet>
    static bytes store(bytes b) noexcept {
        return neon::store<Alphabet>(b);
    }
    static bytes and_(bytes a, bytes b) noexcept { return vandq_u8(a, b); }
    static bytes or_(bytes a, bytes b) noexcept { return vorrq_u8(a, b); }
    static bytes add(bytes a, bytes b) noexcept { return vaddq_u8(a, b); }
    static bytes sub(bytes a, bytes b) noexcept { return vsubq_u8(a, b); }
    // In four shifted additions.
    static bytes prefix_sum(bytes b) noexcept {
        const uint8x16_t z = vdupq_n_u8(0);
        b = vaddq_u8(b, vextq_u8(z, b, 15));
        b = vaddq_u8(b, vextq_u8(z, b, 14));
        b = vaddq_u8(b, vextq_u8(z, b, 12));
        return vaddq_u8(b, vextq_u8(z, b, 8));
    }
    // TBL gives 0 for an index past 15.
    static bytes outside_table(bytes kept) noexcept { return vmvnq_u8(kept); }
    static bytes last_everywhere(bytes b) noexcept { return vdupq_laneq_u8(b, 15); }
    static unsigned first_lane(bytes b) noexcept { return vgetq_lane_u8(b, 0); }
    static bytes lookup(bytes table, bytes index) noexcept { return vqtbl1q_u8(table, index); }
    static sums multiply_add(sums s, bytes a, bytes b) noexcept {
        return vmlal_high_u8(vmlal_u8(s, vget_low_u8(a), vget_low_u8(b)), a, b);
    }
    static sums no_sums() noexcept { return vdupq_n_u16(0); }
    static id_sums totals(sums first, sums second, sums check_digits, sums squares) noexcept {
        return {vaddvq_u16(first), vaddvq_u16(second), vaddvq_u16(check_digits), vaddvq_u16(squares)};
    }
};

// Whether a text of Id::length to 32 bytes holds a valid identifier.
template <class Id>
inline bool is_valid_text(text_view text) noexcept {
    return ranked::is_valid_text<vocabulary, Id>(text);
}

}  // namespace dakvolm::neon

#endif
