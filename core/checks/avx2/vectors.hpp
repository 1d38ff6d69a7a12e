// AVX2's vocabulary at both widths its kernels use: 16 bytes for one
// text, 32 for two blocks or two rows at once, so that each step is written
// once for both.
#pragma once

#include "tables.hpp"

#if defined(DAKVOLM_X86_LEVELS)

namespace dakvolm::avx2 {

using narrow = __m128i;
using wide = __m256i;

DAKVOLM_TARGET_OF(avx2) inline narrow load(const constant& c) noexcept {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(c.data()));
}
DAKVOLM_TARGET_OF(avx2) inline narrow load(const shuffle_16& s) noexcept {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data()));
}

// A constant in every 16-byte half of a register of type V.
template <class V>
DAKVOLM_TARGET_OF(avx2) inline V splat(const constant& c) noexcept {
    if constexpr (sizeof(V) == 16)
        return load(c);
    else
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c.data()));
}

// Two 16-byte blocks in one register, `low` in its low half.
DAKVOLM_TARGET_OF(avx2) inline wide join(narrow low, narrow high) noexcept { return _mm256_set_m128i(high, low); }

// Byte and 16-bit lane operations at both widths.
DAKVOLM_TARGET_OF(avx2) inline narrow sub_8(narrow a, narrow b) noexcept { return _mm_sub_epi8(a, b); }
DAKVOLM_TARGET_OF(avx2) inline wide sub_8(wide a, wide b) noexcept { return _mm256_sub_epi8(a, b); }
DAKVOLM_TARGET_OF(avx2) inline narrow min_8(narrow a, narrow b) noexcept { return _mm_min_epu8(a, b); }
DAKVOLM_TARGET_OF(avx2) inline wide min_8(wide a, wide b) noexcept { return _mm256_min_epu8(a, b); }
DAKVOLM_TARGET_OF(avx2) inline narrow equal_8(narrow a, narrow b) noexcept { return _mm_cmpeq_epi8(a, b); }
DAKVOLM_TARGET_OF(avx2) inline wide equal_8(wide a, wide b) noexcept { return _mm256_cmpeq_epi8(a, b); }
DAKVOLM_TARGET_OF(avx2) inline narrow equal_16(narrow a, narrow b) noexcept { return _mm_cmpeq_epi16(a, b); }
DAKVOLM_TARGET_OF(avx2) inline wide equal_16(wide a, wide b) noexcept { return _mm256_cmpeq_epi16(a, b); }
DAKVOLM_TARGET_OF(avx2) inline narrow below_16(narrow a, narrow b) noexcept { return _mm_cmpgt_epi16(b, a); }
DAKVOLM_TARGET_OF(avx2) inline wide below_16(wide a, wide b) noexcept { return _mm256_cmpgt_epi16(b, a); }
DAKVOLM_TARGET_OF(avx2) inline narrow and_of(narrow a, narrow b) noexcept { return _mm_and_si128(a, b); }
DAKVOLM_TARGET_OF(avx2) inline wide and_of(wide a, wide b) noexcept { return _mm256_and_si256(a, b); }
DAKVOLM_TARGET_OF(avx2) inline narrow or_of(narrow a, narrow b) noexcept { return _mm_or_si128(a, b); }
DAKVOLM_TARGET_OF(avx2) inline wide or_of(wide a, wide b) noexcept { return _mm256_or_si256(a, b); }
DAKVOLM_TARGET_OF(avx2) inline narrow xor_of(narrow a, narrow b) noexcept { return _mm_xor_si128(a, b); }
DAKVOLM_TARGET_OF(avx2) inline wide xor_of(wide a, wide b) noexcept { return _mm256_xor_si256(a, b); }
DAKVOLM_TARGET_OF(avx2) inline narrow shuffle(narrow a, narrow b) noexcept { return _mm_shuffle_epi8(a, b); }
DAKVOLM_TARGET_OF(avx2) inline wide shuffle(wide a, wide b) noexcept { return _mm256_shuffle_epi8(a, b); }
DAKVOLM_TARGET_OF(avx2) inline unsigned mask_of(narrow a) noexcept {
    return static_cast<unsigned>(_mm_movemask_epi8(a));
}
DAKVOLM_TARGET_OF(avx2) inline unsigned mask_of(wide a) noexcept {
    return static_cast<unsigned>(_mm256_movemask_epi8(a));
}

DAKVOLM_TARGET_OF(avx2) inline narrow add_16(narrow a, narrow b) noexcept { return _mm_add_epi16(a, b); }
DAKVOLM_TARGET_OF(avx2) inline wide add_16(wide a, wide b) noexcept { return _mm256_add_epi16(a, b); }
DAKVOLM_TARGET_OF(avx2) inline narrow sub_16(narrow a, narrow b) noexcept { return _mm_sub_epi16(a, b); }
DAKVOLM_TARGET_OF(avx2) inline wide sub_16(wide a, wide b) noexcept { return _mm256_sub_epi16(a, b); }
DAKVOLM_TARGET_OF(avx2) inline narrow times_16(narrow a, narrow b) noexcept { return _mm_mullo_epi16(a, b); }
DAKVOLM_TARGET_OF(avx2) inline wide times_16(wide a, wide b) noexcept { return _mm256_mullo_epi16(a, b); }
// a - b, or 0 where b is the larger, unsigned.
DAKVOLM_TARGET_OF(avx2) inline narrow less_16(narrow a, narrow b) noexcept { return _mm_subs_epu16(a, b); }
DAKVOLM_TARGET_OF(avx2) inline wide less_16(wide a, wide b) noexcept { return _mm256_subs_epu16(a, b); }
// The sums of adjacent 16-bit lanes, a's then b's in each half.
DAKVOLM_TARGET_OF(avx2) inline narrow pair_sums_16(narrow a, narrow b) noexcept { return _mm_hadd_epi16(a, b); }
DAKVOLM_TARGET_OF(avx2) inline wide pair_sums_16(wide a, wide b) noexcept { return _mm256_hadd_epi16(a, b); }
// Signed 16-bit lanes of a times b's, adjacent products summed in 32-bit lanes.
DAKVOLM_TARGET_OF(avx2) inline narrow weigh_16(narrow a, narrow b) noexcept { return _mm_madd_epi16(a, b); }
DAKVOLM_TARGET_OF(avx2) inline wide weigh_16(wide a, wide b) noexcept { return _mm256_madd_epi16(a, b); }
// Each 32-bit lane plus its neighbour in their 64 bits.
DAKVOLM_TARGET_OF(avx2) inline narrow add_neighbours_32(narrow a) noexcept {
    return _mm_add_epi32(a, _mm_shuffle_epi32(a, 0xB1));
}
DAKVOLM_TARGET_OF(avx2) inline wide add_neighbours_32(wide a) noexcept {
    return _mm256_add_epi32(a, _mm256_shuffle_epi32(a, 0xB1));
}
// Unsigned bytes of a times signed bytes of b, adjacent products summed in 16-bit lanes.
DAKVOLM_TARGET_OF(avx2) inline narrow weigh(narrow a, narrow b) noexcept { return _mm_maddubs_epi16(a, b); }
DAKVOLM_TARGET_OF(avx2) inline wide weigh(wide a, wide b) noexcept { return _mm256_maddubs_epi16(a, b); }
template <class V>
DAKVOLM_TARGET_OF(avx2) inline V zero() noexcept {
    if constexpr (sizeof(V) == 16)
        return _mm_setzero_si128();
    else
        return _mm256_setzero_si256();
}

}  // namespace dakvolm::avx2

#endif
