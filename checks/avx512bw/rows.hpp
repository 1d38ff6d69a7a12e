// The avx512bw column kernel. A group of rows up to 16 bytes long takes
// AVX2's column kernel, which packs each row's one block through tables.
// A group with longer rows (written CNPJs) reads each row as its first 16
// bytes and its last 16, and packs both with the one shuffle of its size's
// form (checks/shapes.hpp), where AVX2's kernel finds each half's kept
// lanes, packs them through tables and shifts the second after the first;
// AVX2's sums, the answers in masks, no branch on a row. The rows of such a
// group not in their size's form (a label before the number, say) are then
// answered one at a time by the short-text kernel.
#pragma once

#include <cstdint>

#include "checks/avx2/rows.hpp"
#include "checks/shapes.hpp"

#if defined(DAKVOLM_X86_LEVELS)

namespace dakvolm::avx512bw {

using avx2::wide;

DAKVOLM_TARGET_OF(avx512bw) inline __m128i load_16(const void* p) noexcept {
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}
DAKVOLM_TARGET_OF(avx512bw) inline wide load_32(const void* p) noexcept {
    return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}

// The identifier's lanes in each 16-byte half.
template <class Id>
inline constexpr __mmask32 id_lanes = ((1u << Id::length) - 1) * 0x00010001u;

// A block's kept bytes, and their values plus 1 (0 in every other lane):
// AVX2's one classification, its kept lanes as a mask.
struct classified {
    wide values;
    __mmask32 kept;
};

template <class Id>
DAKVOLM_TARGET_OF(avx512bw) inline classified classify(wide bytes) noexcept {
    const avx2::classified<32> block = avx2::classify<typename Id::alphabet>(bytes);
    const __mmask32 kept = _mm256_movepi8_mask(block.kept);
    return {_mm256_maskz_add_epi8(kept, block.values, avx2::splat<wide>(avx2::shared.one_8)), kept};
}

// The lanes where a block keeps a character its form drops, given the
// lanes the forms drop; and, of rows packed by their forms, the identifier
// lanes left empty, where a form keeps a character the row drops.
DAKVOLM_TARGET_OF(avx512bw) inline __mmask32 kept_dropped(const classified& block, wide dropped) noexcept {
    return _mm256_mask_test_epi8_mask(block.kept, dropped, dropped);
}
template <class Id>
DAKVOLM_TARGET_OF(avx512bw) inline __mmask32 missing_kept(wide id) noexcept {
    return _mm256_mask_testn_epi8_mask(id_lanes<Id>, id, id);
}

// Two rows' answers, bit 0 for the first, and which of them are not in
// their size's form, whose answers are to be found otherwise.
struct answers {
    unsigned valid, strays;
};

// Which of the two halves have a lane set in `lanes`.
DAKVOLM_TARGET_OF(avx512bw) inline unsigned halves_of(__mmask32 lanes) noexcept {
    return unsigned{(lanes & 0xFFFF) != 0} | unsigned{lanes >> 16 != 0} << 1;
}

// Two packed rows, one to a half: neither check digit wrong, and a lane
// that differs from a passing repeat.
template <class Id>
DAKVOLM_TARGET_OF(avx512bw) inline unsigned valid_of(wide id) noexcept {
    const wide wrong = avx2::wrong_check_digits<Id, true>(id);
    const wide differing = avx2::differing_lanes<Id, true>(id);
    const __mmask32 first_two = 0x000F000F;  // each half's 16-bit lanes 0 and 1
    return ~halves_of(_mm256_mask_test_epi8_mask(first_two, wrong, wrong)) &
           halves_of(_mm256_test_epi8_mask(differing, differing));
}

// Row k of up to 32 bytes, its first 16 bytes and its last 16 in the two
// halves, each shuffled by the row's shape; `stray` set where the row keeps
// a character its form drops.
template <class Id, class Group>
DAKVOLM_TARGET_OF(avx512bw) inline wide long_row(const Group& rows, unsigned k, unsigned& stray) noexcept {
    const unsigned size = rows.size(k);
    const char* text = rows.start(k);
    const shape& form = shapes<Id>[size];
    const classified block = classify<Id>(avx2::join(load_16(text), load_16(text + size - 16)));
    stray |= unsigned{kept_dropped(block, load_32(form.dropped.data())) != 0};
    return _mm256_shuffle_epi8(block.values, load_32(form.pack.data()));
}

// Rows k and k + 1 of up to 32 bytes: their halves joined.
template <class Id, class Group>
DAKVOLM_TARGET_OF(avx512bw) inline answers long_pair(const Group& rows, unsigned k) noexcept {
    unsigned first = 0, second = 0;
    const wide a = long_row<Id>(rows, k, first);
    const wide b = long_row<Id>(rows, k + 1, second);
    const wide id = _mm256_or_si256(_mm256_permute2x128_si256(a, b, 0x20), _mm256_permute2x128_si256(a, b, 0x31));
    return {valid_of<Id>(id), (first | second << 1) | halves_of(missing_kept<Id>(id))};
}

// `valid` with the rows set in `strays` answered one at a time.
template <class Id, class Group>
DAKVOLM_TARGET_OF(avx512bw) unsigned answer_strays(const Group& rows, unsigned valid, unsigned strays) noexcept {
    valid &= ~strays;
    for (; strays != 0; strays &= strays - 1) {
        const auto k = static_cast<unsigned>(__builtin_ctz(strays));
        valid |= unsigned{avx2::is_valid_packed<Id>(avx2::pack_text<Id>(text_view(rows.start(k), rows.size(k))))} << k;
    }
    return valid;
}

// The group's answer bits, for a group whose longest row is `longest` bytes:
// rows of 16 bytes or fewer through AVX2's column kernel, which packs each
// from one block with two table shuffles; longer ones by their forms, where
// Id has a form that long (a CPF longer than 16 bytes is in none: every
// such group would have a row to answer one at a time).
template <class Id, class Group>
DAKVOLM_TARGET_OF(avx512bw) inline unsigned group_answers(const Group& rows, std::size_t longest) noexcept {
    if (longest <= avx2::short_limit || Id::written.size() <= avx2::short_limit)
        return avx2::group_answers<Id>(rows, longest);
    unsigned valid = 0, strays = 0;
    for (unsigned k = 0; k < 8; k += 2) {
        const answers pair = long_pair<Id>(rows, k);
        valid |= pair.valid << k;
        strays |= pair.strays << k;
    }
    if (strays != 0) [[unlikely]]
        return answer_strays<Id>(rows, valid, strays);
    return valid;
}

}  // namespace dakvolm::avx512bw

#endif
