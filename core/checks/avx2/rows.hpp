// The AVX2 column kernel: the eight rows of a group (see checks/rows.hpp)
// checked two to a 32-byte register, each packed with the one shuffle of
// its size's form (checks/shapes.hpp), one answer bit per row without a
// branch on it. A row's kept lanes against its form's dropped ones, and one
// test for the group, tell whether a row keeps a character where its form
// drops one; the few that do (a stray letter, a separator moved) are
// answered one at a time by the short-text kernel.
#pragma once

#include <cstdint>

#include "check_digits.hpp"
#include "checks/shapes.hpp"
#include "classify.hpp"
#include "text.hpp"

#if defined(DAKVOLM_X86_LEVELS)

namespace dakvolm::avx2 {

// A group whose rows are all this long or shorter reads each as its first
// 16 bytes, two rows to one classification.
inline constexpr std::size_t short_limit = 16;

DAKVOLM_TARGET_OF(avx2) inline narrow load_16(const void* p) noexcept {
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}
DAKVOLM_TARGET_OF(avx2) inline wide load_32(const void* p) noexcept {
    return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}

// Two rows packed by their forms, one to a half, each lane its kept value
// plus 1 (0 where the form keeps a character the row drops); `strays`, in
// the lanes of either row, where a row keeps a character its form drops.
struct packed_pair {
    wide id;
    wide strays;
};

// `block`'s kept values plus 1, 0 in the lanes it drops.
DAKVOLM_TARGET_OF(avx2) inline wide kept_plus_one(const classified<32>& block) noexcept {
    return and_of(sub_8(block.values, splat<wide>(shared.minus_one)), block.kept);
}

// Rows k and m of at most short_limit bytes: their first 16 bytes in one
// register, each half shuffled by its row's form.
template <class Id, class Group>
DAKVOLM_TARGET_OF(avx2) inline packed_pair short_pair(const Group& rows, unsigned k, unsigned m) noexcept {
    const shape& a = shapes<Id>[rows.size(k)];
    const shape& b = shapes<Id>[rows.size(m)];
    const classified<32> block = classify<typename Id::alphabet>(join(load_16(rows.start(k)), load_16(rows.start(m))));
    return {shuffle(kept_plus_one(block), join(load_16(a.pack.data()), load_16(b.pack.data()))),
            and_of(block.kept, join(load_16(a.dropped.data()), load_16(b.dropped.data())))};
}

// Row k of up to 32 bytes, its first 16 bytes and its last 16 in the two
// halves, each shuffled by the row's form (the halves still to be joined).
template <class Id, class Group>
DAKVOLM_TARGET_OF(avx2) inline packed_pair long_row(const Group& rows, unsigned k) noexcept {
    const unsigned size = rows.size(k);
    const char* text = rows.start(k);
    const shape& form = shapes<Id>[size];
    const classified<32> block = classify<typename Id::alphabet>(join(load_16(text), load_16(text + size - 16)));
    return {shuffle(kept_plus_one(block), load_32(form.pack.data())), and_of(block.kept, load_32(form.dropped.data()))};
}

template <class Id, class Group>
DAKVOLM_TARGET_OF(avx2) inline packed_pair long_pair(const Group& rows, unsigned k, unsigned m) noexcept {
    const packed_pair a = long_row<Id>(rows, k);
    const packed_pair b = long_row<Id>(rows, m);
    return {or_of(_mm256_permute2x128_si256(a.id, b.id, 0x20), _mm256_permute2x128_si256(a.id, b.id, 0x31)),
            or_of(a.strays, b.strays)};
}

// What a pair of rows leaves for the group's answer, in each half: the sum
// of its wrong lanes' flags (a wrong check digit, or an identifier lane left
// empty: the row keeps too few characters, whatever else it holds, as one
// without strays keeps none where its form drops one), 0 when none is wrong;
// and the sum of its differing lanes, 0 when the identifier is one repeated
// character that the check digits pass.
struct pair_sums {
    wide wrong;
    wide differences;
};

template <class Id>
DAKVOLM_TARGET_OF(avx2) inline pair_sums pair_of(wide id) noexcept {
    const wide empty = and_of(equal_8(id, zero<wide>()), splat<wide>(constants_of<Id>::value.id_lanes));
    const wide wrong = or_of(wrong_check_digits<Id, true>(id), empty);
    const wide differing = differing_lanes<Id, true>(id);
    return {_mm256_sad_epu8(wrong, zero<wide>()), _mm256_sad_epu8(differing, zero<wide>())};
}

// Each half's two 64-bit sums added, for pairs p and q, in 64-bit lanes:
// [p low half, q low half | p high half, q high half].
DAKVOLM_TARGET_OF(avx2) inline wide halves_of(wide p, wide q) noexcept {
    return _mm256_add_epi64(_mm256_unpacklo_epi64(p, q), _mm256_unpackhi_epi64(p, q));
}

// The pair of rows k and k + 4. A function of its own, not a lambda: a
// lambda is not compiled for the level's target.
template <class Id, bool Short, class Group>
DAKVOLM_TARGET_OF(avx2) inline packed_pair pair_at(const Group& rows, unsigned k) noexcept {
    if constexpr (Short)
        return short_pair<Id>(rows, k, k + 4);
    else
        return long_pair<Id>(rows, k, k + 4);
}

// Whether row k keeps a character where its size's form drops one (a row
// of any size reads as a long one: the group's contract has 16 bytes
// readable before its end).
template <class Id, class Group>
DAKVOLM_TARGET_OF(avx2) inline bool is_stray(const Group& rows, unsigned k) noexcept {
    const wide strays = long_row<Id>(rows, k).strays;
    return _mm256_testz_si256(strays, strays) == 0;
}

// `valid` with the rows that are not in their forms answered one at a time.
template <class Id, class Group>
DAKVOLM_TARGET_OF(avx2) unsigned answer_strays(const Group& rows, unsigned valid) noexcept {
    for (unsigned k = 0; k < group_rows; ++k) {
        if (!is_stray<Id>(rows, k)) continue;
        const bool answer = is_valid_packed<Id>(pack_text<Id>(text_view(rows.start(k), rows.size(k))));
        valid = (valid & ~(1u << k)) | unsigned{answer} << k;
    }
    return valid;
}

// Whether each of the eight rows holds a valid Id, bit k for row k. Rows k
// and k + 4 share a register, so that the halves' sums come out in row order.
template <class Id, bool Short, class Group>
DAKVOLM_TARGET_OF(avx2) inline unsigned group_valid(const Group& rows) noexcept {
    // A pair at a time, so that only its sums and the strays' OR outlive it:
    // the four pairs written out kept every row's kept lanes and form address
    // live to the end, past AVX2's registers (a fifth more instructions).
    pair_sums pairs[4];
    wide strays = zero<wide>();
    for (unsigned k = 0; k < 4; ++k) {
        const packed_pair packed = pair_at<Id, Short>(rows, k);
        strays = or_of(strays, packed.strays);
        pairs[k] = pair_of<Id>(packed.id);
    }
    // 32-bit lanes in row order (each sum below 2^16), then one bit a row.
    const wide wrong =
        _mm256_packus_epi32(halves_of(pairs[0].wrong, pairs[1].wrong), halves_of(pairs[2].wrong, pairs[3].wrong));
    const wide differences = _mm256_packus_epi32(halves_of(pairs[0].differences, pairs[1].differences),
                                                 halves_of(pairs[2].differences, pairs[3].differences));
    const wide valid = _mm256_andnot_si256(_mm256_cmpeq_epi32(differences, zero<wide>()),
                                           _mm256_cmpeq_epi32(wrong, zero<wide>()));
    const unsigned answers = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(valid)));
    if (_mm256_testz_si256(strays, strays) == 0) [[unlikely]]
        return answer_strays<Id>(rows, answers);
    return answers;
}

// The group's answer bits, for a group whose longest row is `longest` bytes.
template <class Id, class Group>
DAKVOLM_TARGET_OF(avx2) inline unsigned group_answers(const Group& rows, std::size_t longest) noexcept {
    if (longest <= short_limit) return group_valid<Id, true>(rows);
    return group_valid<Id, false>(rows);
}

}  // namespace dakvolm::avx2

#endif
