// The AVX2 short-text kernel: a text of up to 32 bytes checked in registers,
// its kept characters packed in rank order through a table of shuffles, as
// vpcompressb would pack them, so that the sums weigh them with the rank
// tables as they stand.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "identifiers.hpp"
#include "reason.hpp"
#include "short_text.hpp"

#if defined(DAKVOLM_X86_LEVELS)
#include <immintrin.h>

namespace dakvolm::short_avx2 {

using row = std::array<std::uint8_t, 16>;

// What the kernel reads besides the text. Defined in short_avx2.cpp, out of
// the compiler's sight: a uniform vector it knows is built from an immediate
// in three instructions, where one from memory is an operand of the
// instruction that uses it.
struct tables {
    // For each mask of 8 lanes, the shuffle that packs its set lanes to the
    // front in order; the lanes past them read 0x80, which pshufb turns
    // into 0.
    std::array<std::array<std::uint8_t, 8>, 256> pack_8;
    // For c kept lanes in the low half, the shuffle that moves the high
    // half's packed lanes (at 8 on) down to follow them.
    std::array<row, 9> join_halves;
    // For c lanes already packed, the shuffle that moves a block's lanes up
    // by c. Past 16 lanes a text keeps too many already.
    std::array<row, 17> shift_up;
    // pack_8 with 8 added, for the high half of a block.
    std::array<std::array<std::uint8_t, 8>, 256> pack_8_high;
    row zero_char, nine, letter_bits, seventeen, twenty_five, minus_one, one_8;
    // 16-bit lanes: ceil(2^16 / 11), 10, all ones in lanes 0 and 1; 1, 11
    row eleventh, ten, two_lanes, one_16, eleven_16;
};

// The rank tables and check lanes of each identifier, and the shared tables.
template <class Id>
struct constants {
    row first, second, check_lanes;
    row id_lanes;  // all ones in the identifier's lanes
    // For the column kernel, on values plus 1: the tables' totals over the
    // identifier's lanes times ceil(2^16 / 11), in the sums' 16-bit lanes;
    // the lanes Id::length - 1 and Id::length; and all ones in the latter.
    row totals_fraction, count_lanes, count_full;
};

extern const tables shared;
extern const constants<cpf_id> cpf_constants;
extern const constants<cnpj_id> cnpj_constants;

template <class Id>
const constants<Id>& constants_of() noexcept {
    if constexpr (Id::alphabet::keeps_letters)
        return cnpj_constants;
    else
        return cpf_constants;
}

DAKVOLM_TARGET(DAKVOLM_ISA_AVX2_LEVEL) inline __m128i load(const row& r) noexcept {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(r.data()));
}

// The shuffles that pack the lanes set in `mask` (16 bits) to the front in
// order, the rest 0: the first packs each half, the second joins them.
// The tables are indexed in 64-bit arithmetic, so that each index goes into
// the load's address as it stands, the table's place a displacement.
DAKVOLM_TARGET(DAKVOLM_ISA_AVX2_LEVEL) inline __m128i pack_halves(std::uint64_t mask) noexcept {
    const __m128i low = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(shared.pack_8[mask & 0xFF].data()));
    return _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(low),
                                         reinterpret_cast<const double*>(shared.pack_8_high[mask >> 8 & 0xFF].data())));
}

DAKVOLM_TARGET(DAKVOLM_ISA_AVX2_LEVEL) inline __m128i join_halves(std::uint64_t mask) noexcept {
    return load(shared.join_halves[static_cast<std::uint64_t>(_mm_popcnt_u64(mask & 0xFF))]);
}

// The lanes of `values` set in `mask` (16 bits), packed to the front in
// order, the rest 0.
DAKVOLM_TARGET(DAKVOLM_ISA_AVX2_LEVEL) inline __m128i pack(__m128i values, std::uint64_t mask) noexcept {
    return _mm_shuffle_epi8(_mm_shuffle_epi8(values, pack_halves(mask)), join_halves(mask));
}

// A 16-byte block's characters: their values (right in the kept lanes) and
// a mask of the kept lanes. A kept value v is the byte less '0'; for the
// CNPJ a letter's is min(v, w), with w the byte upper-cased (bit 5 cleared)
// less '0', which is v for a digit and for an upper-case letter. A byte is
// kept when that value is 0 to 9, or, for the CNPJ, 17 to 42 ('A' to 'Z'):
// no other byte gives either range.
struct block {
    __m128i values;
    unsigned kept;
};

template <class Id>
DAKVOLM_TARGET(DAKVOLM_ISA_AVX2_LEVEL) inline block classify(__m128i bytes) noexcept {
    const __m128i digit = _mm_sub_epi8(bytes, load(shared.zero_char));
    if constexpr (Id::alphabet::keeps_letters) {
        const __m128i upper = _mm_sub_epi8(_mm_and_si128(bytes, load(shared.letter_bits)), load(shared.zero_char));
        const __m128i values = _mm_min_epu8(digit, upper);
        const __m128i letter = _mm_sub_epi8(values, load(shared.seventeen));
        const __m128i kept = _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(values, load(shared.nine)), values),
                                          _mm_cmpeq_epi8(_mm_min_epu8(letter, load(shared.twenty_five)), letter));
        return {values, static_cast<unsigned>(_mm_movemask_epi8(kept))};
    } else {
        const __m128i kept = _mm_cmpeq_epi8(_mm_min_epu8(digit, load(shared.nine)), digit);
        return {digit, static_cast<unsigned>(_mm_movemask_epi8(kept))};
    }
}

// For `id`, the kept values in rank order with 0 past them, whether each
// check position is wrong: all ones in 16-bit lane 0 where the first is,
// in lane 1 where the second is (each as if the other were right).
//
// holds_check_digit for both sums at once, in 16-bit lanes: for t below
// 2^15 (the sums stay far below it), t * ceil(2^16 / 11) mod 2^16 is below
// ceil(2^16 / 11) exactly when t = 0 (mod 11), and below twice that exactly
// when t = 0 or 1 (mod 11); the second bound serves a check digit of 0.
template <class Id>
DAKVOLM_TARGET(DAKVOLM_ISA_AVX2_LEVEL) inline __m128i wrong_check_digits(__m128i id) noexcept {
    const constants<Id>& c = constants_of<Id>();
    // Both sums in 16-bit lanes, [first, second] repeated.
    __m128i sums = _mm_hadd_epi16(_mm_maddubs_epi16(id, load(c.first)), _mm_maddubs_epi16(id, load(c.second)));
    sums = _mm_hadd_epi16(sums, sums);
    sums = _mm_hadd_epi16(sums, sums);
    // The check characters in the same lanes, each one's bound, and whether
    // the sum's fraction is below it: a saturating bound - fraction is 0 where not.
    const __m128i check = _mm_shuffle_epi8(id, load(c.check_lanes));
    const __m128i step = load(shared.eleventh);
    __m128i bound = _mm_add_epi16(step, _mm_and_si128(step, _mm_cmpeq_epi16(check, _mm_setzero_si128())));
    // Both check characters digits where a letter may stand there.
    if constexpr (Id::alphabet::keeps_letters) bound = _mm_and_si128(bound, _mm_cmplt_epi16(check, load(shared.ten)));
    return _mm_cmpeq_epi16(_mm_subs_epu16(bound, _mm_mullo_epi16(sums, step)), _mm_setzero_si128());
}

// Whether `id`, the kept values in rank order with 0 past them, and
// `count`, how many were kept, make a valid identifier.
template <class Id>
DAKVOLM_TARGET(DAKVOLM_ISA_AVX2_LEVEL) inline bool is_valid_packed(__m128i id, unsigned count) noexcept {
    const constants<Id>& c = constants_of<Id>();
    const __m128i wrong = wrong_check_digits<Id>(id);
    unsigned valid =
        unsigned{count == Id::length} & static_cast<unsigned>(_mm_testz_si128(wrong, load(shared.two_lanes)));
    // Not one repeated character (see is_valid_sums): where only zeros repeat
    // and pass, not all values 0.
    if constexpr (repeats_pass_check_digits<Id>)
        valid &= unsigned{_mm_testc_si128(_mm_cmpeq_epi8(id, _mm_broadcastb_epi8(id)), load(c.id_lanes)) == 0};
    else
        valid &= unsigned{_mm_testz_si128(id, id) == 0};
    return valid != 0;
}

// The kept values of a text of Id::length to 32 bytes, in rank order with 0
// past them (the first 16 of them: past that, `count` refuses the text),
// and how many were kept: the blocks of short_text_limit, each block's kept
// lanes found with a few compares and packed with two table shuffles.
struct packed_id {
    __m128i id;
    unsigned count;
};

template <class Id>
DAKVOLM_TARGET(DAKVOLM_ISA_AVX2_LEVEL) inline packed_id pack_text(text_view text) noexcept {
    const char* p = text.data();
    const auto n = static_cast<unsigned>(text.size());
    if (n >= 16) {
        // 16 bytes at the start and 16 at the end, whose first 32 - n were in the first.
        const block head = classify<Id>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
        block tail = classify<Id>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 16)));
        tail.kept &= 0xFFFFu << (32 - n) & 0xFFFF;
        const auto before = static_cast<unsigned>(_mm_popcnt_u32(head.kept));
        const __m128i id = _mm_or_si128(pack(head.values, head.kept),
                                        _mm_shuffle_epi8(pack(tail.values, tail.kept), load(shared.shift_up[before])));
        return {id, before + static_cast<unsigned>(_mm_popcnt_u32(tail.kept))};
    }
    // 8 bytes at the start and 8 at the end in one block; the end's first 16 - n were in the start.
    block b = classify<Id>(_mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + n - 8))));
    b.kept &= (0xFFFFu << (24 - n) | 0xFFu) & 0xFFFF;
    return {pack(b.values, b.kept), static_cast<unsigned>(_mm_popcnt_u32(b.kept))};
}

// Whether a text of Id::length to 32 bytes holds a valid identifier, with
// AVX2: its packed values' sums with pmaddubsw.
template <class Id>
DAKVOLM_TARGET(DAKVOLM_ISA_AVX2_LEVEL) inline bool is_valid_avx2(text_view text) noexcept {
    const packed_id packed = pack_text<Id>(text);
    return is_valid_packed<Id>(packed.id, packed.count);
}

// The first step a text of Id::length to 32 bytes fails, from the same
// packed values: the repeat tested on the values themselves, each check
// digit as wrong_check_digits tells.
template <class Id>
DAKVOLM_TARGET(DAKVOLM_ISA_AVX2_LEVEL) inline reason reason_avx2(text_view text) noexcept {
    const packed_id packed = pack_text<Id>(text);
    if (packed.count != Id::length) return reason::length;
    const constants<Id>& c = constants_of<Id>();
    if (_mm_testc_si128(_mm_cmpeq_epi8(packed.id, _mm_broadcastb_epi8(packed.id)), load(c.id_lanes)) != 0)
        return reason::repeated;
    const auto wrong = static_cast<unsigned>(_mm_movemask_epi8(wrong_check_digits<Id>(packed.id)));
    if ((wrong & 0x3) != 0) return reason::first_check_digit;
    if ((wrong & 0xC) != 0) return reason::second_check_digit;
    return reason::valid;
}

}  // namespace dakvolm::short_avx2

#endif
