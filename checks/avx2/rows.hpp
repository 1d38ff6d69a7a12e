// The AVX2 column kernel: the eight rows of a group (see checks/rows.hpp)
// checked at once, with the short-text kernel's packing and sums, two rows
// to a 32-byte register, and one answer bit per row without a branch on it.
#pragma once

#include <cstdint>

#include "check_digits.hpp"
#include "classify.hpp"
#include "forms.hpp"
#include "text.hpp"

#if defined(DAKVOLM_X86_LEVELS)

namespace dakvolm::avx2 {

// The rows the kernel reads as two rows of at most short_limit bytes in
// one register, only their first 16 bytes read.
inline constexpr std::size_t short_limit = 16;

// classify, each value plus 1: the 1 tells a kept 0 from a lane the
// packing leaves empty, where the count comes from the lanes.
template <class Id>
DAKVOLM_TARGET_OF(avx2) inline classified<32> classify_plus_one(wide bytes) noexcept {
    classified<32> block = classify<typename Id::alphabet>(bytes);
    block.values = sub_8(block.values, splat<wide>(shared.minus_one));
    return block;
}

// The kept values of a row of `size` bytes (at most 32) in rank order, 0
// past them, from `block`: its first 16 bytes in the low half, its last 16
// in the high half. Each half is packed in place, the last 16's lanes that
// the first 16 already hold masked off (all of them under 16 bytes), and
// the halves joined; past 16 kept characters the text keeps too many
// anyway.
DAKVOLM_TARGET_OF(avx2) inline narrow pack_ends(const classified<32>& block, unsigned size) noexcept {
    const unsigned kept = mask_of(block.kept);
    const std::uint64_t head = kept & _bzhi_u32(~0u, size < 16 ? size : 16);
    const std::uint64_t tail = kept >> 16 & (std::uint64_t{0xFFFF} << (32 - size)) & 0xFFFF;
    const auto before = static_cast<std::uint64_t>(_mm_popcnt_u64(head));
    const wide halves = shuffle(shuffle(block.values, join(pack_halves(head), pack_halves(tail))),
                                join(join_halves(head), join_halves(tail)));
    return or_of(_mm256_castsi256_si128(halves),
                 shuffle(_mm256_extracti128_si256(halves, 1), load(shared.shift_up[before])));
}

// A row's kept values plus 1 in rank order, 0 past them.
template <class Id>
DAKVOLM_TARGET_OF(avx2) inline narrow packed_row(const char* text, unsigned size) noexcept {
    return pack_ends(classify_plus_one<Id>(join(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text)),
                                                _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + size - 16)))),
                     size);
}

// Two rows of at most short_limit bytes, one in each half, packed as
// packed_row packs one.
template <class Id>
DAKVOLM_TARGET_OF(avx2) inline wide packed_short_rows(const char* a, unsigned a_size, const char* b,
                                                      unsigned b_size) noexcept {
    const classified<32> block = classify_plus_one<Id>(
        join(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a)), _mm_loadu_si128(reinterpret_cast<const __m128i*>(b))));
    const std::uint64_t kept = mask_of(block.kept) & (_bzhi_u32(~0u, a_size) | _bzhi_u32(~0u, b_size) << 16);
    return shuffle(shuffle(block.values, join(pack_halves(kept), pack_halves(kept >> 16))),
                   join(join_halves(kept), join_halves(kept >> 16)));
}

// What a pair of rows leaves for the group's answer, in each half: the sum
// of its wrong lanes' flags, 0 when none is wrong, and the sum of its
// differing lanes, 0 when the identifier is one repeated character that
// the check digits pass.
struct pair_sums {
    wide wrong;
    wide differences;
};

// Two packed rows, one in each half: besides its check digits, a row is
// wrong where it does not keep exactly Id::length characters, which is
// where its lane Id::length - 1 is empty or its lane Id::length is not.
template <class Id>
DAKVOLM_TARGET_OF(avx2) inline pair_sums pair_of(wide id) noexcept {
    const constants<Id>& c = constants_of<Id>();
    const wide count_wrong =
        and_of(xor_of(equal_8(id, zero<wide>()), splat<wide>(c.count_full)), splat<wide>(c.count_lanes));
    const wide wrong = or_of(wrong_check_digits<Id, true>(id), count_wrong);
    const wide differing = differing_lanes<Id, true>(id);
    return {_mm256_sad_epu8(wrong, zero<wide>()), _mm256_sad_epu8(differing, zero<wide>())};
}

// Each half's two 64-bit sums added, for pairs p and q, in 64-bit lanes:
// [p low half, q low half | p high half, q high half].
DAKVOLM_TARGET_OF(avx2) inline wide halves_of(wide p, wide q) noexcept {
    return _mm256_add_epi64(_mm256_unpacklo_epi64(p, q), _mm256_unpackhi_epi64(p, q));
}

// The pair of rows k and k + 4 of a group, all of whose rows are at most
// short_limit bytes when Short. A function of its own, not a lambda: a
// lambda is not compiled for the level's target.
template <class Id, bool Short, class Group>
DAKVOLM_TARGET_OF(avx2) inline pair_sums pair_at(const Group& rows, unsigned k) noexcept {
    const unsigned m = k + 4;
    if constexpr (Short)
        return pair_of<Id>(packed_short_rows<Id>(rows.start(k), rows.size(k), rows.start(m), rows.size(m)));
    else
        return pair_of<Id>(join(packed_row<Id>(rows.start(k), rows.size(k)), packed_row<Id>(rows.start(m), rows.size(m))));
}

// Whether each of the eight rows holds a valid Id, bit k for row k. Rows k
// and k + 4 share a register, so that the halves' sums come out in row order.
template <class Id, bool Short, class Group>
DAKVOLM_TARGET_OF(avx2) inline unsigned group_valid(const Group& rows) noexcept {
    const pair_sums pairs[4] = {pair_at<Id, Short>(rows, 0), pair_at<Id, Short>(rows, 1), pair_at<Id, Short>(rows, 2),
                                pair_at<Id, Short>(rows, 3)};
    // 32-bit lanes in row order (each sum below 2^16), then one bit a row.
    const wide wrong =
        _mm256_packus_epi32(halves_of(pairs[0].wrong, pairs[1].wrong), halves_of(pairs[2].wrong, pairs[3].wrong));
    const wide differences = _mm256_packus_epi32(halves_of(pairs[0].differences, pairs[1].differences),
                                                 halves_of(pairs[2].differences, pairs[3].differences));
    const wide valid = _mm256_andnot_si256(_mm256_cmpeq_epi32(differences, zero<wide>()),
                                           _mm256_cmpeq_epi32(wrong, zero<wide>()));
    return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(valid)));
}

// The group's answer bits, for a group whose longest row is `longest` bytes:
// rows of 16 bytes or fewer from one block each; longer ones by their
// forms where Id has a form that long (a CPF over 16 bytes is in none:
// every such group would have a row to answer one at a time), else from
// both ends.
template <class Id, class Group>
DAKVOLM_TARGET_OF(avx2) inline unsigned group_answers(const Group& rows, std::size_t longest) noexcept {
    if (longest <= short_limit) return group_valid<Id, true>(rows);
    if constexpr (Id::written.size() > short_limit)
        return form_group_valid<Id>(rows);
    else
        return group_valid<Id, false>(rows);
}

}  // namespace dakvolm::avx2

#endif
