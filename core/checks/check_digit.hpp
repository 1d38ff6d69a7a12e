// Check digits: the weights and rule of each, and what the identifiers of one
// repeated digit make of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

#include "reason.hpp"

namespace dakvolm {

// The most characters a check digit weighs.
inline constexpr std::size_t weighed_limit = 32;

// A kept character's value in the arithmetic: its code minus '0', so the
// digits count 0 to 9 and the letters 'A' to 'Z' count 17 to 42.
constexpr unsigned character_value(char c) noexcept {
    return static_cast<unsigned char>(c) - unsigned{'0'};
}

// How a check digit follows from the weighted sum of the characters it
// weighs. It is handed the identifier's kept characters too, for a rule
// with special cases by what other positions hold (a region's). A value
// above 9 is a digit no position holds.
using digit_rule = unsigned (*)(unsigned sum, const char* chars) noexcept;

// The remainder r of the sum mod 11 gives 11 - r, and 0 for r < 2.
constexpr unsigned eleven_less_remainder(unsigned sum, const char*) noexcept {
    const unsigned r = sum % 11;
    // A mask, not a branch: on real data r is as good as random.
    return (11 - r) & (0u - static_cast<unsigned>(r >= 2));
}

// The remainder of the sum mod 11 is the digit, and 0 for 10.
constexpr unsigned remainder_or_zero(unsigned sum, const char*) noexcept {
    const unsigned r = sum % 11;
    return r == 10 ? 0 : r;
}

// The remainder of the sum mod 11 is the digit, and 1 for 10.
constexpr unsigned remainder_or_one(unsigned sum, const char*) noexcept {
    const unsigned r = sum % 11;
    return r == 10 ? 1 : r;
}

// The digit that makes the sum with it a multiple of 11; none where that
// would be 10.
constexpr unsigned multiple_of_eleven(unsigned sum, const char*) noexcept { return (11 - sum % 11) % 11; }

// One check digit of an identifier: the position of the kept characters
// it stands at, the weight of each position (0 where it weighs none, its
// own position always), its rule, and the reason a text fails with when it
// does not hold.
struct check_digit {
    std::size_t at;
    std::array<std::uint8_t, weighed_limit> weights;
    digit_rule rule;
    reason failure;
};

// A run of positions that only some values may hold, tested before the
// check digits: `holds` is handed the kept characters from `at` on, and
// `refused` says what fails, for the help texts.
struct field {
    std::size_t at;
    std::size_t size;
    bool (*holds)(const char* chars) noexcept;
    reason failure;
    std::string_view refused;
};

// The weighted sum of the kept characters `chars` for the check digit K of
// Id, each weight an immediate: read from the table at run time, they would
// be loads.
template <class Id, std::size_t K>
constexpr unsigned sum_at(const char* chars) noexcept {
    static_assert(Id::check_digits[K].weights[Id::check_digits[K].at] == 0, "a check digit does not weigh itself");
    return [chars]<std::size_t... I>(std::index_sequence<I...>) {
        return (0u + ... +
                (character_value(chars[I]) * std::integral_constant<unsigned, Id::check_digits[K].weights[I]>::value));
    }(std::make_index_sequence<Id::length>{});
}

// The digit that the check digit K of Id must hold for the kept characters
// `chars`: its rule a direct call the compiler inlines, where a rule read
// from the table at run time would be a call through a pointer.
template <class Id, std::size_t K>
constexpr unsigned digit_at(const char* chars) noexcept {
    return std::integral_constant<digit_rule, Id::check_digits[K].rule>::value(sum_at<Id, K>(chars), chars);
}

// A check position holds the digit d when its code is '0' + d; a letter there
// never matches, since d lies between 0 and 9.
constexpr bool holds_digit(char c, unsigned digit) noexcept {
    return static_cast<unsigned char>(c) == '0' + digit;
}

// Whether the identifier Id of one repeated digit d passes its check digits.
template <class Id>
constexpr bool repeated_digit_passes(unsigned d) noexcept {
    std::array<char, Id::length> chars{};
    chars.fill(static_cast<char>('0' + d));
    return [&chars]<std::size_t... K>(std::index_sequence<K...>) {
        return (holds_digit(chars[Id::check_digits[K].at], digit_at<Id, K>(chars.data())) && ...);
    }(std::make_index_sequence<Id::check_digits.size()>{});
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

}  // namespace dakvolm
