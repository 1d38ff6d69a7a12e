// The AVX2 short-text kernel: a text of up to 32 bytes checked in
// registers, its kept characters packed in rank order through a table of
// shuffles, as vpcompressb would pack them, so that the sums weigh them with
// the rank tables as they stand.
#pragma once

#include <cstdint>

#include "check_digits.hpp"
#include "checks/normalized_id.hpp"
#include "checks/reason.hpp"
#include "classify.hpp"

#if defined(DAKVOLM_X86_LEVELS)

namespace dakvolm::avx2 {

// The shuffles that pack the lanes set in `mask` (16 bits) to the front in
// order, the rest 0: the first packs each half, the second joins them.
// The tables are indexed in 64-bit arithmetic, so that each index goes into
// the load's address as it stands, the table's place a displacement.
DAKVOLM_TARGET_OF(avx2) inline narrow pack_halves(std::uint64_t mask) noexcept {
    const __m128i low = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(shared.pack_8[mask & 0xFF].data()));
    return _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(low),
                                         reinterpret_cast<const double*>(shared.pack_8_high[mask >> 8 & 0xFF].data())));
}

DAKVOLM_TARGET_OF(avx2) inline narrow join_halves(std::uint64_t mask) noexcept {
    return load(shared.join_halves[static_cast<std::uint64_t>(_mm_popcnt_u64(mask & 0xFF))]);
}

// The lanes of `values` set in `mask` (16 bits), packed to the front in
// order, the rest 0.
DAKVOLM_TARGET_OF(avx2) inline narrow pack(narrow values, std::uint64_t mask) noexcept {
    return shuffle(shuffle(values, pack_halves(mask)), join_halves(mask));
}

// The kept values of a text of Id::length to 32 bytes, in rank order with 0
// past them (the first 16 of them: past that, `count` refuses the text),
// and how many were kept: the blocks of short_text_limit, each block's kept
// lanes found by classify and packed with two table shuffles.
struct packed_id {
    narrow id;
    unsigned count;
};

template <class Id>
DAKVOLM_TARGET_OF(avx2) inline packed_id pack_text(text_view text) noexcept {
    const char* p = text.data();
    const auto n = static_cast<unsigned>(text.size());
    if (n >= 16) {
        // 16 bytes at the start and 16 at the end, whose first 32 - n were
        // in the first. One register each: the shorter chain to the answer.
        const classified<16> head = classify<typename Id::alphabet>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
        const classified<16> tail = classify<typename Id::alphabet>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 16)));
        const unsigned head_kept = mask_of(head.kept);
        const unsigned tail_kept = mask_of(tail.kept) & (0xFFFFu << (32 - n) & 0xFFFF);
        const auto before = static_cast<unsigned>(_mm_popcnt_u32(head_kept));
        const narrow id = or_of(pack(head.values, head_kept),
                                shuffle(pack(tail.values, tail_kept), load(shared.shift_up[before])));
        return {id, before + static_cast<unsigned>(_mm_popcnt_u32(tail_kept))};
    }
    // 8 bytes at the start and 8 at the end in one block; the end's first 16 - n were in the start.
    const classified<16> b = classify<typename Id::alphabet>(_mm_unpacklo_epi64(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + n - 8))));
    const unsigned kept = mask_of(b.kept) & ((0xFFFFu << (24 - n) | 0xFFu) & 0xFFFF);
    return {pack(b.values, kept), static_cast<unsigned>(_mm_popcnt_u32(kept))};
}

// Whether a packed text makes a valid identifier. Each test as a number
// and joined with &, so that none becomes a branch. Where only zeros
// repeat and pass, a repeat is values all 0 (see differing_lanes).
template <class Id>
DAKVOLM_TARGET_OF(avx2) inline bool is_valid_packed(const packed_id& packed) noexcept {
    static_assert(repeats_pass_check_digits<Id> || only_zeros_repeat<Id>, "the repeat rule covers these two cases only");
    const narrow wrong = wrong_check_digits<Id, false>(packed.id);
    unsigned valid = unsigned{packed.count == Id::length} &
                     static_cast<unsigned>(_mm_testz_si128(wrong, load(shared.two_lanes)));
    if constexpr (repeats_pass_check_digits<Id>)
        valid &= unsigned{!is_one_repeated_character<Id>(packed.id)};
    else
        valid &= unsigned{_mm_testz_si128(packed.id, packed.id) == 0};
    return valid != 0;
}

// The first step a packed text fails.
template <class Id>
DAKVOLM_TARGET_OF(avx2) inline reason reason_of_packed(const packed_id& packed) noexcept {
    if (packed.count != Id::length) return reason::length;
    if (is_one_repeated_character<Id>(packed.id)) return reason::repeated;
    const unsigned wrong = mask_of(wrong_check_digits<Id, false>(packed.id));
    if ((wrong & 0x3) != 0) return reason::first_check_digit;
    if ((wrong & 0x300) != 0) return reason::second_check_digit;
    return reason::valid;
}

}  // namespace dakvolm::avx2

#endif
