// SSE2's block tests: the lanes of 16 bytes each alphabet keeps, and the
// filter's masks and skipping built on them. Every x86-64 processor runs
// them: the baseline's filter.
#pragma once

#include <cstdint>

#include "checks/alphabets.hpp"
#include "checks/intrinsics.hpp"

#if defined(DAKVOLM_X86_LEVELS)

namespace dakvolm::sse2 {

// SSE2 has no unsigned byte compare: adding (0x80 - low) moves the range
// [low, low + n) to [-128, -128 + n), which one signed compare against
// -128 + n tests.
inline __m128i in_range(__m128i bytes, char low, int n) noexcept {
    return _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(-128 + n)),
                          _mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(0x80 - low))));
}

// All ones in the lanes the alphabet keeps.
template <class Alphabet>
__m128i kept(__m128i bytes) noexcept {
    const __m128i digits = in_range(bytes, '0', 10);
    if constexpr (Alphabet::keeps_letters) {
        // Setting bit 5 maps 'A'-'Z' onto 'a'-'z' and no other byte into it.
        return _mm_or_si128(digits, in_range(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), 'a', 26));
    } else {
        return digits;
    }
}

// The codes a check stores for kept bytes (Alphabet::store, 16 at a time).
// SSE2 has no byte shift; a 16-bit one carries nothing across bytes, since
// only bit 6 survives the mask.
template <class Alphabet>
__m128i store(__m128i bytes) noexcept {
    if constexpr (Alphabet::keeps_letters)
        return _mm_andnot_si128(_mm_srli_epi16(_mm_and_si128(bytes, _mm_set1_epi8(0x40)), 1), bytes);
    else
        return bytes;
}

// The filter's blocks (see filter.hpp): one mask bit per byte.
struct blocks {
    static constexpr unsigned lane_bits = 1;

    template <class Alphabet>
    static std::uint64_t kept_mask(const char* block) noexcept {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
        return static_cast<std::uint32_t>(_mm_movemask_epi8(kept<Alphabet>(bytes)));
    }

    // The mask of 8 bytes at `head` followed by 8 bytes at `tail`.
    template <class Alphabet>
    static std::uint64_t kept_mask_halves(const char* head, const char* tail) noexcept {
        const __m128i bytes = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(head)),
                                                 _mm_loadl_epi64(reinterpret_cast<const __m128i*>(tail)));
        return static_cast<std::uint32_t>(_mm_movemask_epi8(kept<Alphabet>(bytes)));
    }

    // The first p in [p, end) from which 64 bytes hold a kept byte, or from
    // which fewer than 64 bytes remain.
    template <class Alphabet>
    static const char* skip_dropped(const char* p, const char* end) noexcept {
        for (; end - p >= 64; p += 64) {
            const auto load = [p](int i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p) + i); };
            const __m128i any = _mm_or_si128(_mm_or_si128(kept<Alphabet>(load(0)), kept<Alphabet>(load(1))),
                                             _mm_or_si128(kept<Alphabet>(load(2)), kept<Alphabet>(load(3))));
            if (_mm_movemask_epi8(any) != 0) break;
        }
        return p;
    }
};

}  // namespace dakvolm::sse2

#endif
