// The mod-11 step and the repeat rule on packed identifiers, at both
// widths: the short-text kernel's one text, the column kernel's two rows
// (and the avx512 level's text, which AVX2's 16-byte code serves).
#pragma once

#include "checks/check_digit.hpp"
#include "vectors.hpp"

#if defined(DAKVOLM_X86_LEVELS)

namespace dakvolm::avx2 {

// For `id`, in each 16-byte half, an identifier's kept values in rank
// order with 0 past them (PlusOne: each value plus 1, so that a kept 0
// differs from an empty lane): whether each check position is wrong, all
// ones in 16-bit lanes 0 and 2 where the first is, in lanes 4 and 6 where
// the second is (each as if the other were right), 0 in the odd lanes.
//
// holds_check_digit for both sums at once, in 16-bit lanes: for t below
// 2^15 (the sums stay far below it), t * ceil(2^16 / 11) mod 2^16 is below
// ceil(2^16 / 11) exactly when t = 0 (mod 11), and below twice that exactly
// when t = 0 or 1 (mod 11); the second bound serves a check digit of 0
// (tables.cpp proves it for every sum a kernel meets). With PlusOne each
// sum is the table's total over the identifier's lanes more, which is
// taken off the product.
template <class Id, bool PlusOne, class V>
DAKVOLM_TARGET_OF(avx2) inline V wrong_check_digits(V id) noexcept {
    const constants<Id>& c = constants_of<Id>::value;
    // Both sums in 32-bit lanes, [first, first, second, second]: each
    // table's sixteen products summed in twos (the bytes' multiply-add), in
    // fours (one horizontal add, where three took twice the shuffles), in
    // eights (a multiply-add by 1) and the two eights.
    const V sums = add_neighbours_32(
        weigh_16(pair_sums_16(weigh(id, splat<V>(c.first)), weigh(id, splat<V>(c.second))), splat<V>(shared.one_16)));
    // The check characters in the same lanes, each one's bound, and whether
    // the sum's fraction is below it: a saturating bound - fraction is 0
    // where not.
    const V check = shuffle(id, splat<V>(c.check_lanes));
    const V step = splat<V>(shared.eleventh);
    const V digit_zero = PlusOne ? splat<V>(shared.one_16) : zero<V>();
    V bound = add_16(step, and_of(step, equal_16(check, digit_zero)));
    // Both check characters digits where a letter may stand there.
    if constexpr (Id::alphabet::keeps_letters)
        bound = and_of(bound, below_16(check, splat<V>(PlusOne ? shared.eleven_16 : shared.ten)));
    V fraction = times_16(sums, step);
    if constexpr (PlusOne) fraction = sub_16(fraction, splat<V>(c.totals_fraction));
    return equal_16(less_16(bound, fraction), zero<V>());
}

// Each 16-byte half's first lane in all of its lanes.
DAKVOLM_TARGET_OF(avx2) inline narrow first_of(narrow id) noexcept { return _mm_broadcastb_epi8(id); }
DAKVOLM_TARGET_OF(avx2) inline wide first_of(wide id) noexcept { return shuffle(id, zero<wide>()); }

// The repeat rule on `id` (as wrong_check_digits takes it), in two forms
// for the two ways a kernel reduces it. Whether the identifier is one
// repeated character: all its lanes equal the first (the short-text
// kernel's test, a testc over one text).
template <class Id>
DAKVOLM_TARGET_OF(avx2) inline bool is_one_repeated_character(narrow id) noexcept {
    return _mm_testc_si128(equal_8(id, first_of(id)), load(constants_of<Id>::value.id_lanes)) != 0;
}

// The identifier lanes that differ from what a repeated identifier that
// the check digits pass holds there, to be summed (the column kernel's
// test, two rows at once): where every repeated digit passes them, its
// first value; where only zeros pass (see is_valid_sums), a 0. None
// differs exactly when such an identifier is one repeated character.
template <class Id, bool PlusOne, class V>
DAKVOLM_TARGET_OF(avx2) inline V differing_lanes(V id) noexcept {
    static_assert(repeats_pass_check_digits<Id> || only_zeros_repeat<Id>, "the repeat rule covers these two cases only");
    V repeated;
    if constexpr (repeats_pass_check_digits<Id>)
        repeated = first_of(id);
    else
        repeated = PlusOne ? splat<V>(shared.one_8) : zero<V>();
    return and_of(xor_of(id, repeated), splat<V>(constants_of<Id>::value.id_lanes));
}

}  // namespace dakvolm::avx2

#endif
