// The AVX-512 short-text kernel: a text of up to 32 bytes checked with one
// masked load, no loop over its characters and no branch on them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "alphabets.hpp"
#include "short_ssse3.hpp"
#include "short_text.hpp"

#if defined(DAKVOLM_X86_LEVELS)
#include <immintrin.h>

namespace dakvolm::short_avx512 {

// The CNPJ's value of each ASCII byte: digits 0 to 9, letters of either case
// 17 to 42, 0xFF for a dropped byte. One vpermt2b looks up 32 bytes at once.
alignas(64) inline constexpr std::array<std::uint8_t, 128> cnpj_values = [] {
    std::array<std::uint8_t, 128> table{};
    for (std::size_t b = 0; b < table.size(); ++b) {
        const char kept = cnpj_alphabet::keep(static_cast<char>(b));
        table[b] = kept == 0 ? 0xFF : static_cast<std::uint8_t>(kept - '0');
    }
    return table;
}();

// The values of 32 bytes, and a lane mask of the kept ones among the lanes
// asked about. A struct, not a pair: a vector type as a template argument
// loses its alignment attribute.
struct classified {
    __m256i values;
    __mmask32 kept;
};

// The low half of `v`. _mm512_castsi512_si256 goes through an "undefined"
// vector that GCC 12 reports as uninitialized once it is inlined.
DAKVOLM_TARGET(DAKVOLM_ISA_AVX512) inline __m256i low_half(__m512i v) noexcept {
    const auto lanes = reinterpret_cast<__v8di>(v);
    return reinterpret_cast<__m256i>(__builtin_shufflevector(lanes, lanes, 0, 1, 2, 3));
}

// How each alphabet reads a byte's value: the CPF's digits less '0'; the
// CNPJ's through cnpj_values, and then its check characters must be digits.
template <bool KeepsLetters>
struct value_lookup {
    __m256i zero;
};

template <>
struct value_lookup<true> {
    __m512i low, high;
    __m128i ten;
};

// What is_valid_avx512 needs besides the text, for the identifier Id alone.
template <class Id>
struct avx512_constants {
    value_lookup<Id::alphabet::keeps_letters> lookup;
    __m256i kept_below;  // the bound of kept values
    __m128i first, second, check_lanes, inverse, limit;
};

template <class Id>
DAKVOLM_TARGET(DAKVOLM_ISA_AVX512) inline avx512_constants<Id> make_avx512_constants() noexcept {
    using tables = rank_tables<Id>;
    avx512_constants<Id> c;
    if constexpr (Id::alphabet::keeps_letters) {
        c.lookup.low = _mm512_load_si512(cnpj_values.data());
        c.lookup.high = _mm512_load_si512(cnpj_values.data() + 64);
        c.lookup.ten = _mm_set1_epi16(10);
    } else {
        c.lookup.zero = _mm256_set1_epi8('0');
    }
    c.kept_below = _mm256_set1_epi8(static_cast<char>(Id::alphabet::value_limit));
    c.first = short_ssse3::load_table(tables::first);
    c.second = short_ssse3::load_table(tables::second);
    c.check_lanes = _mm_setr_epi8(Id::base, -1, Id::base + 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    c.inverse = _mm_set1_epi16(static_cast<short>(0x8BA3));  // 11 * inverse = 1 (mod 2^16)
    c.limit = _mm_set1_epi16(0xFFFF / 11);
    return c;
}

// Hides the constants' values from the optimiser: an empty asm that says it
// may change them. A loop that builds them once before it then keeps them in
// registers; knowing the values, the compiler would build each again on
// every pass, a broadcast from an immediate being two instructions.
template <class Id>
DAKVOLM_TARGET(DAKVOLM_ISA_AVX512) inline void hide_from_optimizer(avx512_constants<Id>& c) noexcept {
    if constexpr (Id::alphabet::keeps_letters)
        asm("" : "+v"(c.lookup.low), "+v"(c.lookup.high), "+v"(c.lookup.ten));
    else
        asm("" : "+v"(c.lookup.zero));
    asm("" : "+v"(c.kept_below), "+v"(c.first), "+v"(c.second), "+v"(c.check_lanes), "+v"(c.inverse),
        "+v"(c.limit));
}

template <class Id>
DAKVOLM_TARGET(DAKVOLM_ISA_AVX512) inline classified classify_avx512(__m256i bytes, __mmask32 lanes,
                                                                        const avx512_constants<Id>& c) noexcept {
    if constexpr (Id::alphabet::keeps_letters) {
        // The table covers the ASCII bytes; the others, whose top bit is set, are dropped.
        const __m256i values =
            low_half(_mm512_permutex2var_epi8(c.lookup.low, _mm512_castsi256_si512(bytes), c.lookup.high));
        return {values, _mm256_mask_cmplt_epu8_mask(lanes & ~_mm256_movepi8_mask(bytes), values, c.kept_below)};
    } else {
        const __m256i values = _mm256_sub_epi8(bytes, c.lookup.zero);
        return {values, _mm256_mask_cmplt_epu8_mask(lanes, values, c.kept_below)};
    }
}

// Whether the first 32 bytes of a longer text already keep too many
// characters, which refuses it without the filter (a run of digits, say).
template <class Id>
DAKVOLM_TARGET(DAKVOLM_ISA_AVX512) inline bool starts_too_long_avx512(text_view text,
                                                                        const avx512_constants<Id>& c) noexcept {
    const __mmask32 kept =
        classify_avx512<Id>(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(text.data())), ~__mmask32{0}, c).kept;
    return static_cast<unsigned>(_mm_popcnt_u32(kept)) > Id::length;
}

// Whether a text of at most 32 bytes holds a valid identifier, with
// AVX-512: a masked load of exactly the text, one compare for the kept
// characters, a popcount for their count, vpcompressb to pack them, and
// pmaddubsw for the weighted sums. Built for a short chain from the text to
// the answer, which the caller waits on: the tests on the packed characters
// run beside the sums, and the sums need no remainder.
template <class Id>
DAKVOLM_TARGET(DAKVOLM_ISA_AVX512) inline bool is_valid_avx512(text_view text, const avx512_constants<Id>& c) noexcept {
    const __mmask32 inside = _bzhi_u32(~0u, static_cast<unsigned>(text.size()));
    const auto [values, kept] = classify_avx512<Id>(_mm256_maskz_loadu_epi8(inside, text.data()), inside, c);
    // The kept values in rank order; with more than 16 the count refuses the text.
    const __m128i id = _mm256_castsi256_si128(_mm256_maskz_compress_epi8(kept, values));

    // Both sums in 16-bit lanes, [first, second] repeated.
    __m128i sums = _mm_hadd_epi16(_mm_maddubs_epi16(id, c.first), _mm_maddubs_epi16(id, c.second));
    sums = _mm_hadd_epi16(sums, sums);
    sums = _mm_hadd_epi16(sums, sums);
    // The check characters in the same lanes, and holds_check_digit for both
    // at once, modulo 2^16: the sums stay far below it.
    const __m128i check = _mm_shuffle_epi8(id, c.check_lanes);
    const __m128i product = _mm_mullo_epi16(sums, c.inverse);
    __mmask8 right = _mm_mask_cmple_epu16_mask(0b11, product, c.limit) |
                     (_mm_mask_cmple_epu16_mask(0b11, _mm_sub_epi16(product, c.inverse), c.limit) &
                      _mm_testn_epi16_mask(check, check));
    unsigned valid = unsigned{static_cast<unsigned>(_mm_popcnt_u32(kept)) == Id::length};
    // Both check characters digits where a letter may stand there.
    if constexpr (Id::alphabet::keeps_letters) right &= _mm_cmplt_epu16_mask(check, c.lookup.ten);
    // Not one repeated character (see is_valid_sums): where only zeros repeat
    // and pass, a first sum that is not 0.
    if constexpr (repeats_pass_check_digits<Id>) {
        const __mmask16 differing = _mm_mask_cmpneq_epi8_mask((1u << Id::length) - 1, id, _mm_broadcastb_epi8(id));
        valid &= unsigned{differing != 0};
    } else {
        right &= _mm_test_epi16_mask(sums, sums) | 0b10;
    }
    // Each test as a number and joined with &, so that none becomes a branch.
    return (valid & unsigned{right == 0b11}) != 0;
}

}  // namespace dakvolm::short_avx512

#endif
