// The x86 instructions of every level for the emulated build: SIMD
// Everywhere under the processor's own names, and the few that its release
// lacks, written here from their definitions. Correct, not fast: the tests
// run the levels this processor lacks through them.
#pragma once

#include <bit>
#include <cstdint>

#define SIMDE_ENABLE_NATIVE_ALIASES
#include <simde/x86/avx512.h>

// BMI2 and POPCNT.
inline unsigned _bzhi_u32(unsigned bits, unsigned index) noexcept {
    return index >= 32 ? bits : bits & ((1u << index) - 1);
}
inline int _mm_popcnt_u32(unsigned bits) noexcept { return std::popcount(bits); }
inline long long _mm_popcnt_u64(unsigned long long bits) noexcept { return std::popcount(bits); }

// The bytes of `from` whose bits `mask` sets, the others 0.
inline __m256i _mm256_maskz_loadu_epi8(__mmask32 mask, const void* from) noexcept {
    simde__m256i_private lanes{};
    const auto* bytes = static_cast<const std::int8_t*>(from);
    for (int i = 0; i < 32; ++i)
        if (mask >> i & 1) lanes.i8[i] = bytes[i];
    return simde__m256i_from_private(lanes);
}

// Whether each byte of a is below b's, unsigned, in the lanes `mask` sets.
inline __mmask32 _mm256_mask_cmplt_epu8_mask(__mmask32 mask, __m256i a, __m256i b) noexcept {
    const simde__m256i_private x = simde__m256i_to_private(a);
    const simde__m256i_private y = simde__m256i_to_private(b);
    __mmask32 below = 0;
    for (int i = 0; i < 32; ++i)
        if (x.u8[i] < y.u8[i]) below |= __mmask32{1} << i;
    return below & mask;
}

// The bytes of `values` whose bits `mask` sets, packed to the front in
// order, the rest 0.
inline __m256i _mm256_maskz_compress_epi8(__mmask32 mask, __m256i values) noexcept {
    const simde__m256i_private from = simde__m256i_to_private(values);
    simde__m256i_private packed{};
    int at = 0;
    for (int i = 0; i < 32; ++i)
        if (mask >> i & 1) packed.u8[at++] = from.u8[i];
    return simde__m256i_from_private(packed);
}
