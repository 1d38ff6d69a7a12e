// The AVX2 column kernel: two short rows of a column checked at once, one
// in each half of a 32-byte register, with the short-text kernel's steps.
#pragma once

#include "short_avx2.hpp"

#if defined(DAKVOLM_X86_LEVELS)
#include <immintrin.h>

namespace dakvolm::rows_avx2 {

using short_avx2::row;
using short_avx2::shared;

// The rows a pair takes: Id::length to 15 bytes each (a bare or formatted
// CPF, a bare CNPJ), with 16 bytes readable from each one's start, the
// lanes past its end masked off: in a column, its neighbours' bytes.
inline constexpr std::size_t pair_limit = 15;

DAKVOLM_TARGET(DAKVOLM_ISA_AVX2_LEVEL) inline __m256i both(const row& r) noexcept {
    return _mm256_broadcastsi128_si256(short_avx2::load(r));
}

// Two blocks, one in each half.
DAKVOLM_TARGET(DAKVOLM_ISA_AVX2_LEVEL) inline __m256i both(__m128i low, __m128i high) noexcept {
    return _mm256_set_m128i(high, low);
}

// Each half's kept values and a 32-bit mask of its kept lanes, as
// short_avx2::classify finds them.
template <class Id>
DAKVOLM_TARGET(DAKVOLM_ISA_AVX2_LEVEL) inline __m256i classify(__m256i bytes, unsigned& kept) noexcept {
    const __m256i digit = _mm256_sub_epi8(bytes, both(shared.zero_char));
    if constexpr (Id::alphabet::keeps_letters) {
        const __m256i upper = _mm256_sub_epi8(_mm256_and_si256(bytes, both(shared.letter_bits)), both(shared.zero_char));
        const __m256i values = _mm256_min_epu8(digit, upper);
        const __m256i letter = _mm256_sub_epi8(values, both(shared.seventeen));
        kept = static_cast<unsigned>(_mm256_movemask_epi8(
            _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_min_epu8(values, both(shared.nine)), values),
                            _mm256_cmpeq_epi8(_mm256_min_epu8(letter, both(shared.twenty_five)), letter))));
        return values;
    } else {
        kept = static_cast<unsigned>(
            _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(digit, both(shared.nine)), digit)));
        return digit;
    }
}

// Whether each of two rows (bit 0: `a`, bit 1: `b`) holds a valid Id; each
// is Id::length to pair_limit bytes, with 16 bytes readable from its start.
template <class Id>
DAKVOLM_TARGET(DAKVOLM_ISA_AVX2_LEVEL) inline unsigned pair_valid(text_view a, text_view b) noexcept {
    const short_avx2::constants<Id>& c = short_avx2::constants_of<Id>();
    unsigned kept = 0;
    const __m256i values = classify<Id>(both(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a.data())),
                                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(b.data()))),
                                        kept);
    kept &= _bzhi_u32(~0u, static_cast<unsigned>(a.size())) | _bzhi_u32(~0u, static_cast<unsigned>(b.size())) << 16;
    // Each half packed as short_avx2::pack packs one block.
    const __m256i id = _mm256_shuffle_epi8(
        _mm256_shuffle_epi8(values, both(short_avx2::pack_halves(kept), short_avx2::pack_halves(kept >> 16))),
        both(short_avx2::join_halves(kept), short_avx2::join_halves(kept >> 16)));

    // As short_avx2::is_valid_packed, in each half.
    __m256i sums = _mm256_hadd_epi16(_mm256_maddubs_epi16(id, both(c.first)), _mm256_maddubs_epi16(id, both(c.second)));
    sums = _mm256_hadd_epi16(sums, sums);
    sums = _mm256_hadd_epi16(sums, sums);
    const __m256i check = _mm256_shuffle_epi8(id, both(c.check_lanes));
    const __m256i step = both(shared.eleventh);
    const __m256i zero = _mm256_setzero_si256();
    __m256i bound = _mm256_add_epi16(step, _mm256_and_si256(step, _mm256_cmpeq_epi16(check, zero)));
    if constexpr (Id::alphabet::keeps_letters)
        bound = _mm256_and_si256(bound, _mm256_cmpgt_epi16(both(shared.ten), check));
    const auto wrong = static_cast<unsigned>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi16(_mm256_subs_epu16(bound, _mm256_mullo_epi16(sums, step)), zero)));
    // One repeated character: every lane equal to the first, or, where only
    // zeros repeat and pass, to 0.
    const __m256i first = repeats_pass_check_digits<Id> ? _mm256_shuffle_epi8(id, zero) : zero;
    const auto same = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(id, first)));
    constexpr unsigned all = (1u << Id::length) - 1;
    const unsigned a_valid = unsigned{static_cast<unsigned>(_mm_popcnt_u32(kept & 0xFFFF)) == Id::length} &
                             unsigned{(wrong & 0xF) == 0} & unsigned{(same & all) != all};
    const unsigned b_valid = unsigned{static_cast<unsigned>(_mm_popcnt_u32(kept >> 16)) == Id::length} &
                             unsigned{(wrong & 0xF0000) == 0} & unsigned{(same >> 16 & all) != all};
    return a_valid | b_valid << 1;
}

}  // namespace dakvolm::rows_avx2

#endif
