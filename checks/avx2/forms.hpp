// The AVX2 column kernel for a group with rows longer than 16 bytes
// (written CNPJs): each row read as its first 16 bytes and its last 16 and
// packed with the one shuffle of its size's form (checks/shapes.hpp), where
// the general kernel finds each half's kept lanes, packs them through
// tables and shifts the second after the first. No branch on a row; the
// rows not in their size's form (a label before the number, say) are then
// answered one at a time by the short-text kernel.
#pragma once

#include "check_digits.hpp"
#include "classify.hpp"
#include "checks/shapes.hpp"
#include "text.hpp"

#if defined(DAKVOLM_X86_LEVELS)

namespace dakvolm::avx2 {

DAKVOLM_TARGET_OF(avx2) inline narrow load_16(const void* p) noexcept {
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}
DAKVOLM_TARGET_OF(avx2) inline wide load_32(const void* p) noexcept {
    return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}

// The identifier's lanes in each 16-byte half.
template <class Id>
inline constexpr unsigned id_lanes = ((1u << Id::length) - 1) * 0x00010001u;

// Which of the two halves have a lane set in `lanes`, bit 0 for the low.
DAKVOLM_TARGET_OF(avx2) inline unsigned rows_of(unsigned lanes) noexcept {
    return unsigned{(lanes & 0xFFFF) != 0} | unsigned{lanes >> 16 != 0} << 1;
}

// Row k of up to 32 bytes, its first 16 bytes and its last 16 in the two
// halves, each holding its kept values plus 1 where the row's form keeps
// them (0 elsewhere); `stray` set where the row keeps a character its form
// drops.
template <class Id, class Group>
DAKVOLM_TARGET_OF(avx2) inline wide form_row(const Group& rows, unsigned k, unsigned& stray) noexcept {
    const unsigned size = rows.size(k);
    const char* text = rows.start(k);
    const shape& form = shapes<Id>[size];
    const classified<32> block = classify<typename Id::alphabet>(join(load_16(text), load_16(text + size - 16)));
    stray |= unsigned{_mm256_testz_si256(block.kept, load_32(form.dropped.data())) == 0};
    const wide values = and_of(sub_8(block.values, splat<wide>(shared.minus_one)), block.kept);
    return shuffle(values, load_32(form.pack.data()));
}

// Rows k and k + 1 packed by their forms, one to a half: bit 0 and 1 of
// `valid` their answers, of `strays` those to be answered otherwise (a
// kept character where the form drops one, or an identifier lane left
// empty, where the form keeps a character the row drops).
struct form_pair {
    unsigned valid, strays;
};

template <class Id, class Group>
DAKVOLM_TARGET_OF(avx2) inline form_pair form_pair_at(const Group& rows, unsigned k) noexcept {
    unsigned first = 0, second = 0;
    const wide a = form_row<Id>(rows, k, first);
    const wide b = form_row<Id>(rows, k + 1, second);
    const wide id = or_of(_mm256_permute2x128_si256(a, b, 0x20), _mm256_permute2x128_si256(a, b, 0x31));
    const unsigned empty = mask_of(equal_8(id, zero<wide>()));
    const unsigned wrong = ~mask_of(equal_8(wrong_check_digits<Id, true>(id), zero<wide>()));
    const unsigned differing = ~mask_of(equal_8(differing_lanes<Id, true>(id), zero<wide>()));
    const unsigned first_two = 0x000F000F;  // each half's 16-bit lanes 0 and 1
    return {~rows_of(wrong & first_two) & rows_of(differing) & 3,
            (first | second << 1) | rows_of(empty & id_lanes<Id>)};
}

// `valid` with the rows set in `strays` answered one at a time.
template <class Id, class Group>
DAKVOLM_TARGET_OF(avx2) unsigned answer_strays(const Group& rows, unsigned valid, unsigned strays) noexcept {
    valid &= ~strays;
    for (; strays != 0; strays &= strays - 1) {
        const auto k = static_cast<unsigned>(__builtin_ctz(strays));
        valid |= unsigned{is_valid_packed<Id>(pack_text<Id>(text_view(rows.start(k), rows.size(k))))} << k;
    }
    return valid;
}

// Whether each of the eight rows holds a valid Id, bit k for row k.
template <class Id, class Group>
DAKVOLM_TARGET_OF(avx2) inline unsigned form_group_valid(const Group& rows) noexcept {
    unsigned valid = 0, strays = 0;
    for (unsigned k = 0; k < 8; k += 2) {
        const form_pair pair = form_pair_at<Id>(rows, k);
        valid |= pair.valid << k;
        strays |= pair.strays << k;
    }
    if (strays != 0) [[unlikely]]
        return answer_strays<Id>(rows, valid, strays);
    return valid;
}

}  // namespace dakvolm::avx2

#endif
