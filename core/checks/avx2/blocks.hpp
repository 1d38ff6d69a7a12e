// The filter's blocks at the avx2 level: SSE2's masks, and long runs of
// dropped bytes skipped 128 bytes at a time.
#pragma once

#include "checks/sse2/blocks.hpp"
#include "classify.hpp"

#if defined(DAKVOLM_X86_LEVELS)

namespace dakvolm::avx2 {

// Whether the 128 bytes at p hold a byte that Alphabet keeps (Exact) or,
// for the CNPJ at a third of the cost, one of '0' to 'z', which holds them
// all.
template <class Alphabet, bool Exact>
DAKVOLM_TARGET_OF(avx2) bool any_kept(const char* p) noexcept {
    wide lanes = zero<wide>();
    for (int i = 0; i < 4; ++i) {
        const wide bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p) + i);
        if constexpr (Exact || !Alphabet::keeps_letters) {
            lanes = or_of(lanes, classify<Alphabet>(bytes).kept);
        } else {
            const wide value = sub_8(bytes, _mm256_set1_epi8('0'));
            lanes = or_of(lanes, equal_8(min_8(value, _mm256_set1_epi8('z' - '0')), value));
        }
    }
    return !_mm256_testz_si256(lanes, lanes);
}

struct blocks : sse2::blocks {
    // The cheap test first, the exact one only when the cheap one finds
    // something; then SSE2's 64 bytes at a time.
    template <class Alphabet>
    DAKVOLM_TARGET_OF(avx2) static const char* skip_dropped(const char* p, const char* end) noexcept {
        for (; end - p >= 128; p += 128)
            if (any_kept<Alphabet, false>(p) && any_kept<Alphabet, true>(p)) break;
        return sse2::blocks::skip_dropped<Alphabet>(p, end);
    }
};

}  // namespace dakvolm::avx2

#endif
