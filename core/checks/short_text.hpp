// What every short-text kernel shares: the tables it weighs characters by
// rank with, and the last step from its sums to the answer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "check_digit.hpp"
#include "identifiers.hpp"
#include "normalized_id.hpp"

namespace dakvolm {

// The longest text a short-text kernel takes: it holds the whole text in
// two 16-byte registers. Every formatted identifier fits; longer texts take
// the filter.
//
// A kernel with 16-byte registers reads a text of n bytes (Id::length <= n
// <= 32) without reading past it, in blocks: for n >= 16, two, the first 16
// bytes and the last 16, with the tail's first 32 - n lanes (already seen)
// masked out; for n < 16, one, the first 8 bytes and the last 8, with the
// tail half's first 16 - n lanes masked out. Each block gives its kept
// characters' ranks from a prefix sum of the keep flags, counting on from
// the blocks before it.
inline constexpr std::size_t short_text_limit = 32;

// The characters before the two check digits of an identifier the kernels take.
template <class Id>
inline constexpr std::size_t base_of = Id::length - 2;

// Whether the short-text and column kernels check Id: two check digits by
// eleven_less_remainder at its last two positions, the first weighing every
// character before it and the second every character before its own, both
// with weights above 0 and none after; no fields; repeats refused; and as
// many characters as both of a kernel's reading patterns cover (8 to 16).
// Any other row takes the filter at every level.
template <class Id>
constexpr bool kernels_take = [] {
    if constexpr (Id::check_digits.size() != 2 || !Id::fields.empty()) {
        return false;
    } else {
        if (Id::length < 8 || Id::length > 16 || !Id::refuses_repeats) return false;
        for (std::size_t k = 0; k < 2; ++k) {
            const check_digit& c = Id::check_digits[k];
            if (c.at != base_of<Id> + k || c.rule != eleven_less_remainder) return false;
            if (c.failure != (k == 0 ? reason::first_check_digit : reason::second_check_digit)) return false;
            for (std::size_t i = 0; i < c.at; ++i)
                if (c.weights[i] == 0) return false;
            for (std::size_t i = c.at; i < Id::length; ++i)
                if (c.weights[i] != 0) return false;
        }
        return true;
    }
}();

// Tables of 16 bytes indexed by the rank of a kept character (0 for the
// first). Each check digit is weighed with 1 after the characters it is
// computed from, so that a kernel's sum holds both and needs no remainder
// step of its own (see holds_check_digit): `first` weighs the base for the
// first check digit and that digit, `second` the base and the first check
// digit for the second, and that digit.
template <class Id>
struct rank_tables {
    alignas(16) static constexpr std::array<std::uint8_t, 16> first = [] {
        std::array<std::uint8_t, 16> table{};
        for (std::size_t i = 0; i < base_of<Id>; ++i) table[i] = Id::check_digits[0].weights[i];
        table[base_of<Id>] = 1;
        return table;
    }();
    alignas(16) static constexpr std::array<std::uint8_t, 16> second = [] {
        std::array<std::uint8_t, 16> table{};
        for (std::size_t i = 0; i <= base_of<Id>; ++i) table[i] = Id::check_digits[1].weights[i];
        table[base_of<Id> + 1] = 1;
        return table;
    }();
    // Picks both check characters into one sum, d1 + 64 * d2. A kept value is
    // below 64, so each can be read back.
    alignas(16) static constexpr std::array<std::uint8_t, 16> check_digits = [] {
        std::array<std::uint8_t, 16> table{};
        table[base_of<Id>] = 1;
        table[base_of<Id> + 1] = 64;
        return table;
    }();
};

// Whether a check position holding the digit d (0 to 9) is right, given t,
// the weighted sum of what it is computed from plus d itself. With r that
// sum's remainder mod 11, the check digit is 11 - r for r >= 2 and 0 for r
// = 0 or 1; so d is right exactly when t = 0 (mod 11), or when t = 1 (mod
// 11) and d = 0. Divisibility by 11 without a division: t times the inverse
// of 11 modulo 2^32 is at most (2^32 - 1) / 11 exactly for the multiples of
// 11, and (t - 1) times it is that product less the inverse.
constexpr bool holds_check_digit(std::uint32_t t, bool digit_is_zero) noexcept {
    constexpr std::uint32_t inverse = 0xBA2E8BA3u;  // 11 * inverse = 1 (mod 2^32)
    constexpr std::uint32_t limit = 0xFFFFFFFFu / 11;
    const std::uint32_t product = t * inverse;
    return unsigned{product <= limit} | (unsigned{product - inverse <= limit} & unsigned{digit_is_zero});
}

// The sums a kernel reads off its registers, for an identifier with exactly
// Id::length kept characters.
struct id_sums {
    unsigned first;         // rank_tables::first applied
    unsigned second;        // rank_tables::second applied
    unsigned check_digits;  // the values at both check positions, d1 + 64 * d2
    unsigned squares;       // the sum of the squared values, where repeats_pass_check_digits
};

// Whether each second weight is the first one plus one over the base, and 2
// on the first check digit.
template <class Id>
constexpr bool second_weighs_one_more = [] {
    constexpr auto& first = Id::check_digits[0].weights;
    constexpr auto& second = Id::check_digits[1].weights;
    for (std::size_t i = 0; i < base_of<Id>; ++i)
        if (second[i] != first[i] + 1) return false;
    return second[base_of<Id>] == 2;
}();

// Whether the sums make a valid identifier: both check positions hold the
// right digit, and it is not one repeated character.
//
// The repeat rule from the sums alone. Where every repeated digit passes the
// check digits (the CPF: its sums are 54 * d and 65 * d, both 10 * d mod 11,
// whose check digit is d), it is tested: the values v all equal the last one,
// c, exactly when sum (v - c)^2 = 0, that is squares - 2 c total + n c^2 =
// 0 for n values, where the total of all values is second - first (the second
// weights are the first ones plus one over the base, and 2 on d1; then each
// sum adds its own check digit once).
// Otherwise only zeros pass (asserted below; for the CNPJ the first check
// digit is computed from 58 * d, which gives d only for d = 0), and a
// repeated letter fails in a check position. Once the check digits pass, the
// identifier is repeated exactly when the first sum is 0: all weights are
// positive and all values non-negative, so a zero sum means a base and a
// first check digit of zeros, and then the second check digit is 0 as well.
template <class Id>
constexpr bool is_valid_sums(const id_sums& sums) noexcept {
    static_assert(kernels_take<Id>, "the sums are those of two check digits by eleven_less_remainder");
    static_assert(repeats_pass_check_digits<Id> || only_zeros_repeat<Id>,
                  "the repeat rule from the sums covers these two cases only");
    static_assert(!repeats_pass_check_digits<Id> || second_weighs_one_more<Id>,
                  "the total of the values is read off the two sums");
    const unsigned d1 = sums.check_digits % 64;
    const unsigned d2 = sums.check_digits / 64;
    // Each test as a number and joined with &, so that none becomes a branch.
    const unsigned digits = unsigned{holds_check_digit(sums.first, d1 == 0)} &
                            unsigned{holds_check_digit(sums.second, d2 == 0)} & unsigned{d1 < 10} & unsigned{d2 < 10};
    if constexpr (repeats_pass_check_digits<Id>) {
        const int total = static_cast<int>(sums.second - sums.first);
        const int c = static_cast<int>(d2);
        const bool repeated = static_cast<int>(sums.squares) - 2 * c * total + int{Id::length} * c * c == 0;
        return (digits & unsigned{!repeated}) != 0;
    } else {
        return (digits & unsigned{sums.first != 0}) != 0;
    }
}

}  // namespace dakvolm
