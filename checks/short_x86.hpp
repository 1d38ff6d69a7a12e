// The x86 short-text kernels: a text of up to 32 bytes checked in registers,
// with no loop over its characters and no branch on them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "alphabets.hpp"
#include "short_text.hpp"

#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#include <immintrin.h>
#define DAKVOLM_HAS_X86_KERNELS 1

namespace dakvolm {

namespace short_x86 {

template <class Table>
[[gnu::target("ssse3")]] inline __m128i load_table(const Table& table) noexcept {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(table.data()));
}

// The four sums of four vectors of 16-bit pair sums, in 16-bit lanes 0 to 3.
[[gnu::target("ssse3")]] inline id_sums add_across(__m128i first, __m128i second, __m128i check_digits,
                                                  __m128i squares) noexcept {
    const __m128i pairs = _mm_hadd_epi16(_mm_hadd_epi16(first, second), _mm_hadd_epi16(check_digits, squares));
    const auto sums = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_hadd_epi16(pairs, pairs)));
    return {static_cast<unsigned>(sums & 0xFFFF), static_cast<unsigned>(sums >> 16 & 0xFFFF),
            static_cast<unsigned>(sums >> 32 & 0xFFFF), static_cast<unsigned>(sums >> 48)};
}

// One 16-byte block of the text in the SSSE3 kernel: its kept characters'
// values and, through their ranks, their weights. `valid` marks the lanes
// that belong to the text and were not seen in an earlier block; `before`
// is the count kept in earlier blocks, in every lane.
template <class Id>
struct ranked_block {
    __m128i values;  // character values of kept lanes, 0 elsewhere
    __m128i index;   // rank of kept lanes, 0x80 elsewhere (pshufb gives 0)
    __m128i count;   // kept so far, this block included, in every lane

    [[gnu::target("ssse3")]] ranked_block(__m128i bytes, __m128i valid, __m128i before) noexcept {
        const __m128i kept = _mm_and_si128(Id::alphabet::kept(bytes), valid);
        values = _mm_and_si128(_mm_sub_epi8(Id::alphabet::store(bytes), _mm_set1_epi8('0')), kept);
        // Inclusive prefix sums of the keep flags, in four shifted additions.
        const __m128i ones = _mm_and_si128(kept, _mm_set1_epi8(1));
        __m128i prefix = _mm_add_epi8(ones, _mm_slli_si128(ones, 1));
        prefix = _mm_add_epi8(prefix, _mm_slli_si128(prefix, 2));
        prefix = _mm_add_epi8(prefix, _mm_slli_si128(prefix, 4));
        prefix = _mm_add_epi8(prefix, _mm_slli_si128(prefix, 8));
        prefix = _mm_add_epi8(prefix, before);
        index = _mm_or_si128(_mm_sub_epi8(prefix, ones), _mm_andnot_si128(kept, _mm_set1_epi8(char(0x80))));
        count = _mm_shuffle_epi8(prefix, _mm_set1_epi8(15));
    }
};

// The 16-bit pair sums of the blocks' values with the weights a rank table gives.
template <class Table, class... Blocks>
[[gnu::target("ssse3")]] inline __m128i weigh(const Table& table, const Blocks&... blocks) noexcept {
    const __m128i weights = load_table(table);
    __m128i sum = _mm_setzero_si128();
    ((sum = _mm_add_epi16(sum, _mm_maddubs_epi16(blocks.values, _mm_shuffle_epi8(weights, blocks.index)))), ...);
    return sum;
}

// The answer from the ranked blocks of a text, the last one's count the whole count.
template <class Id, class... Blocks>
[[gnu::target("ssse3")]] inline bool is_valid_blocks(const Blocks&... blocks) noexcept {
    using tables = rank_tables<Id>;
    __m128i squares = _mm_setzero_si128();
    if constexpr (!Id::has_letters)
        ((squares = _mm_add_epi16(squares, _mm_maddubs_epi16(blocks.values, blocks.values))), ...);
    const id_sums sums = add_across(weigh(tables::first, blocks...), weigh(tables::second, blocks...),
                                    weigh(tables::check_digits, blocks...), squares);
    __m128i count = _mm_setzero_si128();
    ((count = blocks.count), ...);
    const auto kept = static_cast<unsigned>(_mm_cvtsi128_si32(count) & 0xFF);
    return (unsigned{kept == Id::length} & unsigned{is_valid_sums<Id>(sums)}) != 0;
}

// Whether a text of Id::length to 32 bytes holds a valid identifier, with
// SSSE3: each kept character's rank from a prefix sum of the keep flags,
// pshufb from rank to weight, pmaddubsw for the weighted sums. The text is
// read by loads that stay inside it and may overlap; lanes already seen are
// masked out. Under 16 bytes (a bare or formatted CPF, a bare CNPJ) it is one
// block.
template <class Id>
[[gnu::target("ssse3")]] inline bool is_valid_ssse3(text_view text) noexcept {
    const char* p = text.data();
    const auto n = static_cast<int>(text.size());
    const __m128i lane = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7);
    if (n >= 16) {
        // 16 bytes at the start and 16 at the end, whose first 32 - n were in the first.
        const __m128i tail_valid =
            _mm_cmpgt_epi8(_mm_add_epi8(lane, _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 8, 8, 8, 8, 8, 8, 8, 8)),
                           _mm_set1_epi8(static_cast<char>(31 - n)));
        const ranked_block<Id> first(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), _mm_set1_epi8(-1),
                                     _mm_setzero_si128());
        const ranked_block<Id> second(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 16)), tail_valid,
                                      first.count);
        return is_valid_blocks<Id>(first, second);
    }
    // 8 bytes at the start and 8 at the end in one block; the end's first 16 - n were in the start.
    const __m128i bytes = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + n - 8)));
    const __m128i valid = _mm_or_si128(_mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0),
                                       _mm_cmpgt_epi8(lane, _mm_set1_epi8(static_cast<char>(15 - n))));
    return is_valid_blocks<Id>(ranked_block<Id>(bytes, valid, _mm_setzero_si128()));
}

#define DAKVOLM_AVX512_TARGET "avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,bmi,bmi2,popcnt"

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
[[gnu::target(DAKVOLM_AVX512_TARGET)]] inline __m256i low_half(__m512i v) noexcept {
    const auto lanes = reinterpret_cast<__v8di>(v);
    return reinterpret_cast<__m256i>(__builtin_shufflevector(lanes, lanes, 0, 1, 2, 3));
}

// What is_valid_avx512 needs besides the text. A loop over many texts
// builds them once and holds them (hold_in_registers): the compiler would
// otherwise build each again on every pass, a broadcast from an immediate
// being two instructions.
template <class Id>
struct avx512_constants {
    __m512i values_low, values_high;  // cnpj_values, for the CNPJ
    __m256i zero, kept_below;         // '0' (the CPF's) and the bound of kept values
    __m128i first, second, check_lanes, inverse, limit, ten;
};

template <class Id>
[[gnu::target(DAKVOLM_AVX512_TARGET)]] inline avx512_constants<Id> make_avx512_constants() noexcept {
    using tables = rank_tables<Id>;
    avx512_constants<Id> c;
    c.values_low = _mm512_load_si512(cnpj_values.data());
    c.values_high = _mm512_load_si512(cnpj_values.data() + 64);
    c.zero = _mm256_set1_epi8('0');
    c.kept_below = _mm256_set1_epi8(Id::has_letters ? 43 : 10);
    c.first = load_table(tables::first);
    c.second = load_table(tables::second);
    c.check_lanes = _mm_setr_epi8(Id::base, -1, Id::base + 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    c.inverse = _mm_set1_epi16(static_cast<short>(0x8BA3));  // 11 * inverse = 1 (mod 2^16)
    c.limit = _mm_set1_epi16(0xFFFF / 11);
    c.ten = _mm_set1_epi16(10);
    return c;
}

// Makes the constants opaque to the compiler, which then keeps them in
// registers through a loop instead of building them again.
template <class Id>
[[gnu::target(DAKVOLM_AVX512_TARGET)]] inline void hold_in_registers(avx512_constants<Id>& c) noexcept {
    asm("" : "+v"(c.values_low), "+v"(c.values_high), "+v"(c.zero), "+v"(c.kept_below), "+v"(c.first),
        "+v"(c.second), "+v"(c.check_lanes), "+v"(c.inverse), "+v"(c.limit), "+v"(c.ten));
}

template <class Id>
[[gnu::target(DAKVOLM_AVX512_TARGET)]] inline classified classify_avx512(__m256i bytes, __mmask32 lanes,
                                                                        const avx512_constants<Id>& c) noexcept {
    if constexpr (Id::has_letters) {
        // The table covers the ASCII bytes; the others, whose top bit is set, are dropped.
        const __m256i values =
            low_half(_mm512_permutex2var_epi8(c.values_low, _mm512_castsi256_si512(bytes), c.values_high));
        return {values, _mm256_mask_cmplt_epu8_mask(lanes & ~_mm256_movepi8_mask(bytes), values, c.kept_below)};
    } else {
        const __m256i values = _mm256_sub_epi8(bytes, c.zero);
        return {values, _mm256_mask_cmplt_epu8_mask(lanes, values, c.kept_below)};
    }
}

// Whether the first 32 bytes of a longer text already keep too many
// characters, which refuses it without the filter (a run of digits, say).
template <class Id>
[[gnu::target(DAKVOLM_AVX512_TARGET)]] inline bool starts_too_long_avx512(text_view text,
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
[[gnu::target(DAKVOLM_AVX512_TARGET)]] inline bool is_valid_avx512(text_view text,
                                                                 const avx512_constants<Id>& c) noexcept {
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
    if constexpr (Id::has_letters) {
        // Both check characters digits, and not fourteen zeros (see is_valid_sums).
        right &= _mm_cmplt_epu16_mask(check, c.ten) & (_mm_test_epi16_mask(sums, sums) | 0b10);
    } else {
        const __mmask16 differing = _mm_mask_cmpneq_epi8_mask((1u << Id::length) - 1, id, _mm_broadcastb_epi8(id));
        valid &= unsigned{differing != 0};
    }
    // Each test as a number and joined with &, so that none becomes a branch.
    return (valid & unsigned{right == 0b11}) != 0;
}

}  // namespace short_x86

}  // namespace dakvolm

#endif
