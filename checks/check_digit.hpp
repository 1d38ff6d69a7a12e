// The mod-11 check-digit rule, and what the identifiers of one repeated digit make of it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>


namespace dakvolm {

// A kept character's value in the arithmetic: its code minus '0', so the
// digits count 0 to 9 and the letters 'A' to 'Z' count 17 to 42.
constexpr unsigned character_value(char c) noexcept {
    return static_cast<unsigned char>(c) - unsigned{'0'};
}

// The check digit of a weighted sum: r = sum mod 11, and the digit is 0 for
// r < 2, else 11 - r.
constexpr unsigned digit_of_sum(unsigned sum) noexcept {
    const unsigned r = sum % 11;
    // A mask, not a branch: on real data r is as good as random.
    return (11 - r) & (0u - static_cast<unsigned>(r >= 2));
}

// The check digit of the first N characters of `chars`, taken as values and
// weighed with the N `weights`.
template <std::size_t N>
constexpr unsigned check_digit(const char* chars, const std::array<std::uint8_t, N>& weights) noexcept {
    unsigned sum = 0;
    for (std::size_t i = 0; i < N; ++i) sum += character_value(chars[i]) * weights[i];
    return digit_of_sum(sum);
}

// Whether the identifier Id of one repeated digit d passes both check
// digits: the first weighs d by the sum of the first weights, the second by
// the sum of the second weights.
template <class Id>
constexpr bool repeated_digit_passes(unsigned d) noexcept {
    unsigned first = 0;
    unsigned second = 0;
    for (const unsigned w : Id::first_weights) first += w * d;
    for (const unsigned w : Id::second_weights) second += w * d;
    return digit_of_sum(first) == d && digit_of_sum(second) == d;
}

// Whether every identifier of one repeated digit passes the check digits,
// so that the repeat rule must be tested on its own. Where it is false, a
// kernel needs to know which do pass (see is_valid_sums).
template <class Id>
constexpr bool repeats_pass_check_digits = [] {
    for (unsigned d = 0; d < 10; ++d)
        if (!repeated_digit_passes<Id>(d)) return false;
    return true;
}();

// Whether, of the identifiers of one repeated digit, only zeros pass the
// check digits: a kernel then tells a repeat from a first sum of 0, or
// from values all 0.
template <class Id>
constexpr bool only_zeros_repeat = [] {
    for (unsigned d = 1; d < 10; ++d)
        if (repeated_digit_passes<Id>(d)) return false;
    return repeated_digit_passes<Id>(0);
}();

// A check position holds the digit d when its code is '0' + d; a letter there
// never matches, since d lies between 0 and 9.
constexpr bool holds_digit(char c, unsigned digit) noexcept {
    return static_cast<unsigned char>(c) == '0' + digit;
}

}  // namespace dakvolm
