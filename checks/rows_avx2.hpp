// The AVX2 column kernel: eight rows of a column checked at once, with the
// short-text kernel's packing and sums, two rows to a 32-byte register for
// the sums, and one answer bit per row without a branch on it.
#pragma once

#include "short_avx2.hpp"

#if defined(DAKVOLM_X86_LEVELS)
#include <immintrin.h>

namespace dakvolm::rows_avx2 {

using short_avx2::join_halves;
using short_avx2::load;
using short_avx2::pack_halves;
using short_avx2::row;
using short_avx2::shared;

// The rows a group takes: Id::length to 32 bytes each (every formatted
// identifier), each read as its first 16 bytes and its last 16, so that the
// data must hold 16 bytes from each row's start and 16 before each row's
// end. The lanes outside a row are masked off: in a column, its
// neighbours' bytes.
inline constexpr std::size_t row_limit = 32;
inline constexpr std::size_t group_rows = 8;

DAKVOLM_TARGET(DAKVOLM_ISA_AVX2_LEVEL) inline __m256i both(const row& r) noexcept {
    return _mm256_broadcastsi128_si256(load(r));
}

// Two 16-byte blocks in one register.
DAKVOLM_TARGET(DAKVOLM_ISA_AVX2_LEVEL) inline __m256i both(__m128i low, __m128i high) noexcept {
    return _mm256_set_m128i(high, low);
}

// short_avx2::classify for two blocks at once, one in each half: a 32-bit
// mask. (A call on a text of 16 bytes or more classifies its two blocks
// apart: one register each is the shorter chain to its answer.)
struct wide_block {
    __m256i values;
    unsigned kept;
};

template <class Id>
DAKVOLM_TARGET(DAKVOLM_ISA_AVX2_LEVEL) inline wide_block classify_both(__m256i bytes) noexcept {
    const __m256i digit = _mm256_sub_epi8(bytes, both(shared.zero_char));
    if constexpr (Id::alphabet::keeps_letters) {
        const __m256i values = _mm256_min_epu8(
            digit, _mm256_sub_epi8(_mm256_and_si256(bytes, both(shared.letter_bits)), both(shared.zero_char)));
        const __m256i letter = _mm256_sub_epi8(values, both(shared.seventeen));
        const __m256i kept =
            _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_min_epu8(values, both(shared.nine)), values),
                            _mm256_cmpeq_epi8(_mm256_min_epu8(letter, both(shared.twenty_five)), letter));
        return {values, static_cast<unsigned>(_mm256_movemask_epi8(kept))};
    } else {
        const __m256i kept = _mm256_cmpeq_epi8(_mm256_min_epu8(digit, both(shared.nine)), digit);
        return {digit, static_cast<unsigned>(_mm256_movemask_epi8(kept))};
    }
}

// The kept values of a row of `size` bytes (at most 32) in rank order, 0
// past them, from `block`: its first 16 bytes in the low half, its last 16
// in the high half. Each half is packed in place, the last 16's lanes that
// the first 16 already hold masked off (all of them under 16 bytes), and
// the halves joined; past 16 kept characters the text keeps too many
// anyway.
DAKVOLM_TARGET(DAKVOLM_ISA_AVX2_LEVEL) inline __m128i pack_ends(const wide_block& block, unsigned size) noexcept {
    const std::uint64_t head = block.kept & _bzhi_u32(~0u, size < 16 ? size : 16);
    const std::uint64_t tail = block.kept >> 16 & (std::uint64_t{0xFFFF} << (32 - size)) & 0xFFFF;
    const auto before = static_cast<std::uint64_t>(_mm_popcnt_u64(head));
    const __m256i halves =
        _mm256_shuffle_epi8(_mm256_shuffle_epi8(block.values, both(pack_halves(head), pack_halves(tail))),
                            both(join_halves(head), join_halves(tail)));
    return _mm_or_si128(_mm256_castsi256_si128(halves),
                        _mm_shuffle_epi8(_mm256_extracti128_si256(halves, 1), load(shared.shift_up[before])));
}

// Each half's kept values plus 1. The 1 tells a kept 0 from a lane the
// packing leaves empty.
template <class Id>
DAKVOLM_TARGET(DAKVOLM_ISA_AVX2_LEVEL) inline wide_block classify(__m256i bytes) noexcept {
    wide_block block = classify_both<Id>(bytes);
    block.values = _mm256_sub_epi8(block.values, both(shared.minus_one));
    return block;
}

// A row's kept values plus 1 in rank order, 0 past them.
template <class Id>
DAKVOLM_TARGET(DAKVOLM_ISA_AVX2_LEVEL) inline __m128i packed_row(const char* text, unsigned size) noexcept {
    return pack_ends(classify<Id>(both(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text)),
                                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + size - 16)))),
                     size);
}

// Two rows of at most 16 bytes (short_limit), one in each half, packed as
// packed_row packs one: only the first 16 bytes are read.
inline constexpr std::size_t short_limit = 16;

template <class Id>
DAKVOLM_TARGET(DAKVOLM_ISA_AVX2_LEVEL) inline __m256i packed_short_rows(const char* a, unsigned a_size, const char* b,
                                                                        unsigned b_size) noexcept {
    const wide_block block = classify<Id>(
        both(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a)),
             _mm_loadu_si128(reinterpret_cast<const __m128i*>(b))));
    const std::uint64_t kept = block.kept & (_bzhi_u32(~0u, a_size) | _bzhi_u32(~0u, b_size) << 16);
    return _mm256_shuffle_epi8(
        _mm256_shuffle_epi8(block.values, both(pack_halves(kept), pack_halves(kept >> 16))),
        both(join_halves(kept), join_halves(kept >> 16)));
}

// What a pair of rows leaves for the group's answer, in each half: the sum
// of its wrong lanes' flags, 0 when none is wrong, and the sum of its
// identifier lanes' differences from the first (or, where only zeros repeat
// and pass, from a 0), 0 when the identifier is one repeated character.
struct pair_sums {
    __m256i wrong;
    __m256i differences;
};

// Two packed rows, one in each half.
//
// As short_avx2::is_valid_packed, in each half, on values plus 1: each sum
// is the table's total over the identifier's lanes more, which the bound
// test subtracts; a check character is 0 exactly when it reads 1; the row
// keeps exactly Id::length characters exactly when its lane Id::length - 1
// is not empty and its lane Id::length is.
template <class Id>
DAKVOLM_TARGET(DAKVOLM_ISA_AVX2_LEVEL) inline pair_sums pair_of(__m256i id) noexcept {
    const short_avx2::constants<Id>& c = short_avx2::constants_of<Id>();
    __m256i sums = _mm256_hadd_epi16(_mm256_maddubs_epi16(id, both(c.first)), _mm256_maddubs_epi16(id, both(c.second)));
    sums = _mm256_hadd_epi16(sums, sums);
    sums = _mm256_hadd_epi16(sums, sums);
    const __m256i check = _mm256_shuffle_epi8(id, both(c.check_lanes));
    const __m256i step = both(shared.eleventh);
    __m256i bound = _mm256_add_epi16(step, _mm256_and_si256(step, _mm256_cmpeq_epi16(check, both(shared.one_16))));
    if constexpr (Id::alphabet::keeps_letters)
        bound = _mm256_and_si256(bound, _mm256_cmpgt_epi16(both(shared.eleven_16), check));
    const __m256i fraction = _mm256_sub_epi16(_mm256_mullo_epi16(sums, step), both(c.totals_fraction));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i count_wrong =
        _mm256_and_si256(_mm256_xor_si256(_mm256_cmpeq_epi8(id, zero), both(c.count_full)), both(c.count_lanes));
    const __m256i wrong = _mm256_or_si256(_mm256_cmpeq_epi16(_mm256_subs_epu16(bound, fraction), zero), count_wrong);
    __m256i first = both(shared.one_8);
    if constexpr (repeats_pass_check_digits<Id>) first = _mm256_shuffle_epi8(id, zero);
    const __m256i differ = _mm256_and_si256(_mm256_xor_si256(id, first), both(c.id_lanes));
    return {_mm256_sad_epu8(wrong, zero), _mm256_sad_epu8(differ, zero)};
}

// Each half's two 64-bit sums added, for pairs p and q, in 64-bit lanes:
// [p low half, q low half | p high half, q high half].
DAKVOLM_TARGET(DAKVOLM_ISA_AVX2_LEVEL) inline __m256i halves_of(__m256i p, __m256i q) noexcept {
    return _mm256_add_epi64(_mm256_unpacklo_epi64(p, q), _mm256_unpackhi_epi64(p, q));
}

// The rows of a group in one buffer, as Arrow's utf8 arrays hold them: row
// k at data + (at[k] - at[0]), ending where row k + 1 starts.
template <class Offset>
struct offset_group {
    const char* data;
    const Offset* at;
    const char* start(unsigned k) const noexcept { return data + (at[k] - at[0]); }
    unsigned size(unsigned k) const noexcept { return static_cast<unsigned>(at[k + 1] - at[k]); }
};

// The rows of a group listed one by one, as views find them.
struct listed_group {
    const char* starts[group_rows];
    unsigned sizes[group_rows];
    const char* start(unsigned k) const noexcept { return starts[k]; }
    unsigned size(unsigned k) const noexcept { return sizes[k]; }
};

// The pair of rows k and k + 4 of a group (see group_valid), all of whose
// rows are at most short_limit bytes when Short. A function of its own, not
// a lambda: a lambda is not compiled for the level's target.
template <class Id, bool Short, class Group>
DAKVOLM_TARGET(DAKVOLM_ISA_AVX2_LEVEL) inline pair_sums pair_at(const Group& rows, unsigned k) noexcept {
    const unsigned m = k + 4;
    if constexpr (Short)
        return pair_of<Id>(packed_short_rows<Id>(rows.start(k), rows.size(k), rows.start(m), rows.size(m)));
    else
        return pair_of<Id>(
            both(packed_row<Id>(rows.start(k), rows.size(k)), packed_row<Id>(rows.start(m), rows.size(m))));
}

// Whether each of the eight rows holds a valid Id, bit k for row k. Rows k
// and k + 4 share a register, so that the halves' sums come out in row order.
// Short: every row is at most short_limit bytes, and two are packed at once.
template <class Id, bool Short, class Group>
DAKVOLM_TARGET(DAKVOLM_ISA_AVX2_LEVEL) inline unsigned group_valid(const Group& rows) noexcept {
    const pair_sums pairs[4] = {pair_at<Id, Short>(rows, 0), pair_at<Id, Short>(rows, 1),
                                pair_at<Id, Short>(rows, 2), pair_at<Id, Short>(rows, 3)};
    // 32-bit lanes in row order (each sum below 2^16), then one bit a row.
    const __m256i wrong = _mm256_packus_epi32(halves_of(pairs[0].wrong, pairs[1].wrong),
                                              halves_of(pairs[2].wrong, pairs[3].wrong));
    const __m256i differences = _mm256_packus_epi32(halves_of(pairs[0].differences, pairs[1].differences),
                                                    halves_of(pairs[2].differences, pairs[3].differences));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i valid = _mm256_andnot_si256(_mm256_cmpeq_epi32(differences, zero), _mm256_cmpeq_epi32(wrong, zero));
    return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(valid)));
}

}  // namespace dakvolm::rows_avx2

#endif
