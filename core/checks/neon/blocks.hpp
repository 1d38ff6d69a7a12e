// NEON's block tests: the lanes of 16 bytes each alphabet keeps, and the
// filter's masks and skipping built on them.
#pragma once

#include <cstdint>

#include "checks/alphabets.hpp"
#include "checks/levels.hpp"

#if defined(DAKVOLM_NEON_LEVELS)
#include <arm_neon.h>

namespace dakvolm::neon {

// All ones in the lanes the alphabet keeps: NEON compares unsigned, so
// subtracting `low` moves a range to [0, n).
template <class Alphabet>
uint8x16_t kept(uint8x16_t bytes) noexcept {
    const uint8x16_t digits = vcltq_u8(vsubq_u8(bytes, vdupq_n_u8('0')), vdupq_n_u8(10));
    if constexpr (Alphabet::keeps_letters) {
        // Setting bit 5 maps 'A'-'Z' onto 'a'-'z' and no other byte into it.
        const uint8x16_t lower = vorrq_u8(bytes, vdupq_n_u8(0x20));
        return vorrq_u8(digits, vcltq_u8(vsubq_u8(lower, vdupq_n_u8('a')), vdupq_n_u8(26)));
    } else {
        return digits;
    }
}

// The codes a check stores for kept bytes (Alphabet::store, 16 at a time).
template <class Alphabet>
uint8x16_t store(uint8x16_t bytes) noexcept {
    if constexpr (Alphabet::keeps_letters)
        return vbicq_u8(bytes, vshrq_n_u8(vandq_u8(bytes, vdupq_n_u8(0x40)), 1));
    else
        return bytes;
}

// The filter's blocks (see filter.hpp). NEON has no byte movemask: shifting
// each 16-bit pair right by 4 and narrowing keeps 4 bits of each byte,
// packing 16 lanes into 64 bits.
struct blocks {
    static constexpr unsigned lane_bits = 4;

    static std::uint64_t lane_mask(uint8x16_t lanes) noexcept {
        return vget_lane_u64(vreinterpret_u64_u8(vshrn_n_u16(vreinterpretq_u16_u8(lanes), 4)), 0);
    }

    template <class Alphabet>
    static std::uint64_t kept_mask(const char* block) noexcept {
        return lane_mask(kept<Alphabet>(vld1q_u8(reinterpret_cast<const std::uint8_t*>(block))));
    }

    template <class Alphabet>
    static std::uint64_t kept_mask_halves(const char* head, const char* tail) noexcept {
        const uint8x16_t bytes = vcombine_u8(vld1_u8(reinterpret_cast<const std::uint8_t*>(head)),
                                             vld1_u8(reinterpret_cast<const std::uint8_t*>(tail)));
        return lane_mask(kept<Alphabet>(bytes));
    }

    template <class Alphabet>
    static const char* skip_dropped(const char* p, const char* end) noexcept {
        for (; end - p >= 64; p += 64) {
            const auto load = [p](int i) { return vld1q_u8(reinterpret_cast<const std::uint8_t*>(p) + 16 * i); };
            const uint8x16_t any = vorrq_u8(vorrq_u8(kept<Alphabet>(load(0)), kept<Alphabet>(load(1))),
                                            vorrq_u8(kept<Alphabet>(load(2)), kept<Alphabet>(load(3))));
            if (vmaxvq_u8(any) != 0) break;
        }
        return p;
    }
};

}  // namespace dakvolm::neon

#endif
