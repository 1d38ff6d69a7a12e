// The characters each check keeps, as a byte test and as a block test.
#pragma once

#include "processor.hpp"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define DAKVOLM_HAS_SSE2 1
#endif
#if defined(__ARM_NEON) && defined(__aarch64__)
#include <arm_neon.h>
#define DAKVOLM_HAS_NEON 1
#endif
#if defined(DAKVOLM_HAS_SSE2) || defined(DAKVOLM_HAS_NEON)
#define DAKVOLM_HAS_VECTOR 1
#endif
#if defined(DAKVOLM_X86_LEVELS)
#include <immintrin.h>
#endif

namespace dakvolm {

// An alphabet says whether it keeps letters and bounds the values of the
// characters it keeps (a kept character's value is its code minus '0'). It
// gives, for one byte, the code a check stores for it or 0 to
// drop it (keep); for a byte known to be kept, or a block of them, that
// code without tests (store); for a block of bytes a lane mask, all ones
// where a byte is kept (kept); and, for skipping long runs, a cheaper mask that holds at least
// those lanes (maybe_kept). Bytes suffice: every kept character is ASCII,
// and no byte of a UTF-8 multi-byte sequence is.
//
// The SSE2 and AVX2 block tests use signed compares, having no unsigned
// ones: adding (0x80 - low) moves the range [low, low + n) to
// [-128, -128 + n), so one compare against -128 + n tests it. NEON compares
// unsigned: subtracting low moves the range to [0, n).

// ASCII digits.
struct cpf_alphabet {
    static constexpr bool keeps_letters = false;
    static constexpr unsigned value_limit = 10;
    static constexpr char keep(char c) noexcept { return c >= '0' && c <= '9' ? c : '\0'; }
    static constexpr char store(char c) noexcept { return c; }
#ifdef DAKVOLM_HAS_NEON
    static uint8x16_t kept(uint8x16_t block) noexcept {
        return vcltq_u8(vsubq_u8(block, vdupq_n_u8('0')), vdupq_n_u8(10));
    }
    static uint8x16_t store(uint8x16_t block) noexcept { return block; }
#endif
#ifdef DAKVOLM_HAS_SSE2
    static __m128i kept(__m128i block) noexcept {
        return _mm_cmpgt_epi8(_mm_set1_epi8(-128 + 10), _mm_add_epi8(block, _mm_set1_epi8(0x80 - '0')));
    }
    static __m128i store(__m128i block) noexcept { return block; }
#endif
#ifdef DAKVOLM_X86_LEVELS
    DAKVOLM_TARGET(DAKVOLM_ISA_AVX2) static __m256i kept(__m256i block) noexcept {
        return _mm256_cmpgt_epi8(_mm256_set1_epi8(-128 + 10), _mm256_add_epi8(block, _mm256_set1_epi8(0x80 - '0')));
    }
    DAKVOLM_TARGET(DAKVOLM_ISA_AVX2) static __m256i maybe_kept(__m256i block) noexcept { return kept(block); }
#endif
};

// ASCII digits and ASCII letters, lower-case stored as upper-case: the
// digits test is the CPF's. No other case mapping applies: the Kelvin sign
// or the long s is dropped, not read as K or S. Setting bit 5 maps 'A'-'Z'
// onto 'a'-'z' and no other byte into it.
struct cnpj_alphabet {
    static constexpr bool keeps_letters = true;
    static constexpr unsigned value_limit = 'Z' - '0' + 1;
    static constexpr char keep(char c) noexcept {
        if (cpf_alphabet::keep(c) != 0) return c;
        if (c >= 'A' && c <= 'Z') return c;
        if (c >= 'a' && c <= 'z') return static_cast<char>(c - ('a' - 'A'));
        return '\0';
    }
    // Of the kept bytes only the letters have bit 6; clearing bit 5 in them
    // upper-cases the lower-case ones and leaves the others as they are.
    static constexpr char store(char c) noexcept { return static_cast<char>(c & ~((c & 0x40) >> 1)); }
#ifdef DAKVOLM_HAS_NEON
    static uint8x16_t kept(uint8x16_t block) noexcept {
        const uint8x16_t lower = vorrq_u8(block, vdupq_n_u8(0x20));
        return vorrq_u8(cpf_alphabet::kept(block), vcltq_u8(vsubq_u8(lower, vdupq_n_u8('a')), vdupq_n_u8(26)));
    }
    static uint8x16_t store(uint8x16_t block) noexcept {
        return vbicq_u8(block, vshrq_n_u8(vandq_u8(block, vdupq_n_u8(0x40)), 1));
    }
#endif
#ifdef DAKVOLM_HAS_SSE2
    static __m128i kept(__m128i block) noexcept {
        const __m128i lower = _mm_or_si128(block, _mm_set1_epi8(0x20));
        const __m128i letter =
            _mm_cmpgt_epi8(_mm_set1_epi8(-128 + 26), _mm_add_epi8(lower, _mm_set1_epi8(0x80 - 'a')));
        return _mm_or_si128(cpf_alphabet::kept(block), letter);
    }
    // SSE2 has no byte shift; a 16-bit one carries nothing across bytes,
    // since only bit 6 survives the mask.
    static __m128i store(__m128i block) noexcept {
        return _mm_andnot_si128(_mm_srli_epi16(_mm_and_si128(block, _mm_set1_epi8(0x40)), 1), block);
    }
#endif
#ifdef DAKVOLM_X86_LEVELS
    DAKVOLM_TARGET(DAKVOLM_ISA_AVX2) static __m256i kept(__m256i block) noexcept {
        const __m256i lower = _mm256_or_si256(block, _mm256_set1_epi8(0x20));
        const __m256i letter =
            _mm256_cmpgt_epi8(_mm256_set1_epi8(-128 + 26), _mm256_add_epi8(lower, _mm256_set1_epi8(0x80 - 'a')));
        return _mm256_or_si256(cpf_alphabet::kept(block), letter);
    }
    // A superset of kept, at a third of the cost: the bytes '0' to 'z'.
    DAKVOLM_TARGET(DAKVOLM_ISA_AVX2) static __m256i maybe_kept(__m256i block) noexcept {
        return _mm256_cmpgt_epi8(_mm256_set1_epi8(-128 + ('z' - '0' + 1)),
                                 _mm256_add_epi8(block, _mm256_set1_epi8(0x80 - '0')));
    }
#endif
};

}  // namespace dakvolm
