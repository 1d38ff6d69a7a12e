// The mod-11 check-digit rule shared by the CPF and the CNPJ.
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

// Takes the first N characters of `chars` as values and the N `weights`;
// r = (sum of value * weight) mod 11, and the digit is 0 for r < 2, else 11 - r.
template <std::size_t N>
constexpr unsigned check_digit(const char* chars,
                               const std::array<std::uint8_t, N>& weights) noexcept {
    unsigned sum = 0;
    for (std::size_t i = 0; i < N; ++i) sum += character_value(chars[i]) * weights[i];
    const unsigned r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

// A check position holds the digit d when its code is '0' + d; a letter there
// never matches, since d lies between 0 and 9.
constexpr bool holds_digit(char c, unsigned digit) noexcept {
    return static_cast<unsigned char>(c) == '0' + digit;
}

}  // namespace dakvolm
