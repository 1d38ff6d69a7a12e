// AVX2's one classification of characters, at both widths.
#pragma once

#include "vectors.hpp"

#if defined(DAKVOLM_X86_LEVELS)

namespace dakvolm::avx2 {

// A block's characters: their values (right in the kept lanes) and all
// ones in the kept lanes. A kept value v is the byte less '0'; for the CNPJ
// a letter's is min(v, w), with w the byte upper-cased (bit 5 cleared) less
// '0', which is v for a digit and for an upper-case letter. A byte is kept
// when that value is 0 to 9, or, for the CNPJ, 17 to 42 ('A' to 'Z'): no
// other byte gives either range. Unsigned minimums test both ranges, where
// a signed compare would need the range moved first.
template <std::size_t Bytes>
struct classified;
template <>
struct classified<16> {
    narrow values, kept;
};
template <>
struct classified<32> {
    wide values, kept;
};

// All ones where a lane's value is at most `last`'s.
template <class V>
DAKVOLM_TARGET_OF(avx2) inline V at_most(V values, const constant& last) noexcept {
    return equal_8(min_8(values, splat<V>(last)), values);
}

template <class Alphabet, class V>
DAKVOLM_TARGET_OF(avx2) inline classified<sizeof(V)> classify(V bytes) noexcept {
    const V digit = sub_8(bytes, splat<V>(shared.zero_char));
    if constexpr (Alphabet::keeps_letters) {
        const V values = min_8(digit, sub_8(and_of(bytes, splat<V>(shared.letter_bits)), splat<V>(shared.zero_char)));
        const V letter = sub_8(values, splat<V>(shared.seventeen));
        return {values, or_of(at_most(values, shared.nine), at_most(letter, shared.twenty_five))};
    } else {
        return {digit, at_most(digit, shared.nine)};
    }
}

}  // namespace dakvolm::avx2

#endif
