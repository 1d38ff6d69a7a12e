// The avx512 level: a text of up to 32 bytes read with one masked load, its
// kept characters packed with vpcompressb and checked by AVX2's 16-byte
// sums; longer texts through the avx2 level's filter; columns with AVX2's
// kernel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "checks/alphabets.hpp"
#include "checks/avx2/blocks.hpp"
#include "checks/avx2/text.hpp"
#include "checks/avx2/rows.hpp"
#include "checks/filter.hpp"
#include "checks/short_text.hpp"

#if defined(DAKVOLM_X86_LEVELS)

namespace dakvolm::avx512 {

// The CNPJ's value of each ASCII byte: digits 0 to 9, letters of either case
// 17 to 42, 0xFF for a dropped byte. One vpermt2b looks up 32 bytes at once.
alignas(64) inline constexpr std::array<std::uint8_t, 128> cnpj_values = [] {
    std::array<std::uint8_t, 128> table{};
    for (std::size_t b = 0; b < table.size(); ++b) {
        const char kept = digits_and_letters::keep(static_cast<char>(b));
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
DAKVOLM_TARGET_OF(avx512) inline __m256i low_half(__m512i v) noexcept {
#if defined(DAKVOLM_EMULATED)
    return _mm512_castsi512_si256(v);
#else
    const auto lanes = reinterpret_cast<__v8di>(v);
    return reinterpret_cast<__m256i>(__builtin_shufflevector(lanes, lanes, 0, 1, 2, 3));
#endif
}

// How each alphabet reads a byte's value: the CPF's digits less '0'; the
// CNPJ's through cnpj_values.
template <bool KeepsLetters>
struct value_lookup {
    __m256i zero;
};

template <>
struct value_lookup<true> {
    __m512i low, high;
};

// What the kernel needs besides the text and AVX2's tables, for Id alone:
// built once before a loop and kept in registers.
template <class Id>
struct constants {
    value_lookup<Id::alphabet::keeps_letters> lookup;
    __m256i kept_below;  // the bound of kept values
};

template <class Id>
DAKVOLM_TARGET_OF(avx512) inline constants<Id> make_constants() noexcept {
    constants<Id> c;
    if constexpr (Id::alphabet::keeps_letters) {
        c.lookup.low = _mm512_load_si512(cnpj_values.data());
        c.lookup.high = _mm512_load_si512(cnpj_values.data() + 64);
    } else {
        c.lookup.zero = _mm256_set1_epi8('0');
    }
    c.kept_below = _mm256_set1_epi8(static_cast<char>(Id::alphabet::value_limit));
    // An empty asm that says it may change the values: a loop that builds
    // them once before it then keeps them in registers; knowing the values,
    // the compiler would build each again on every pass, a broadcast from an
    // immediate being two instructions.
#if !defined(DAKVOLM_EMULATED)
    if constexpr (Id::alphabet::keeps_letters)
        asm("" : "+v"(c.lookup.low), "+v"(c.lookup.high));
    else
        asm("" : "+v"(c.lookup.zero));
    asm("" : "+v"(c.kept_below));
#endif
    return c;
}

template <class Id>
DAKVOLM_TARGET_OF(avx512) inline classified classify(__m256i bytes, __mmask32 lanes, const constants<Id>& c) noexcept {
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

// A text of at most 32 bytes packed: a masked load of exactly the text, one
// compare for the kept characters, a popcount for their count, vpcompressb
// to pack them in rank order (with more than 16 the count refuses it).
template <class Id>
DAKVOLM_TARGET_OF(avx512) inline avx2::packed_id pack_text(text_view text, const constants<Id>& c) noexcept {
    const __mmask32 inside = _bzhi_u32(~0u, static_cast<unsigned>(text.size()));
    const auto [values, kept] = classify<Id>(_mm256_maskz_loadu_epi8(inside, text.data()), inside, c);
    return {_mm256_castsi256_si128(_mm256_maskz_compress_epi8(kept, values)),
            static_cast<unsigned>(_mm_popcnt_u32(kept))};
}

// Whether the first 32 bytes of a longer text already keep too many
// characters, which refuses it without the filter (a run of digits, say).
template <class Id>
DAKVOLM_TARGET_OF(avx512) inline bool starts_too_long(text_view text, const constants<Id>& c) noexcept {
    const __mmask32 kept =
        classify<Id>(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(text.data())), ~__mmask32{0}, c).kept;
    return static_cast<unsigned>(_mm_popcnt_u32(kept)) > Id::length;
}

struct code {
    // The filter's blocks, for long texts and the rows no kernel takes.
    using blocks = avx2::blocks;

    template <class Id>
    struct check {
        constants<Id> c;

        DAKVOLM_TARGET_OF(avx512) check() noexcept : c(make_constants<Id>()) {}
        DAKVOLM_TARGET_OF(avx512) bool operator()(text_view text) const noexcept {
            if (text.size() > short_text_limit) [[unlikely]] {
                if (starts_too_long<Id>(text, c)) return false;
                return is_valid_filtered<Id, avx2::blocks>(text);
            }
            return avx2::is_valid_packed<Id>(pack_text<Id>(text, c));
        }
    };

    template <class Id>
    DAKVOLM_TARGET_OF(avx512) static reason explain(text_view text) noexcept {
        if (text.size() > short_text_limit) return explain_filtered<Id, avx2::blocks>(text);
        return avx2::reason_of_packed<Id>(pack_text<Id>(text, make_constants<Id>()));
    }

    template <class Id, class Group>
    DAKVOLM_TARGET_OF(avx512) static unsigned group_answers(const Group& rows, std::size_t longest) noexcept {
        return avx2::group_answers<Id>(rows, longest);
    }
};

}  // namespace dakvolm::avx512

#endif
