// What each identifier is made of, for the checks written once for both.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "alphabets.hpp"

namespace dakvolm {

// Each identifier: the characters its alphabet keeps, `base` of them and then
// two check digits, the first weighing the base with `first_weights`, the
// second weighing the base and the first check digit with `second_weights`.
// A check keeps at most `capacity` characters: one past the length already
// refuses a text. `written` is the form the number is usually written in,
// a '0' for each of its characters.

// The CPF: 9 base digits and 2 check digits, formatting free.
struct cpf_id {
    using alphabet = cpf_alphabet;
    static constexpr std::size_t base = 9;
    static constexpr std::size_t length = base + 2;
    static constexpr std::size_t capacity = length + 1;
    static constexpr std::array<std::uint8_t, base> first_weights{10, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr std::array<std::uint8_t, base + 1> second_weights{11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr std::string_view written = "000.000.000-00";
};

// The CNPJ, alphanumeric form: 12 base characters and 2 check digits. Letters
// are part of the identifier wherever they stand, so a label written before
// the number makes it too long.
struct cnpj_id {
    using alphabet = cnpj_alphabet;
    static constexpr std::size_t base = 12;
    static constexpr std::size_t length = base + 2;
    static constexpr std::size_t capacity = length + 1;
    static constexpr std::array<std::uint8_t, base> first_weights{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr std::array<std::uint8_t, base + 1> second_weights{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr std::string_view written = "00.000.000/0000-00";
};

}  // namespace dakvolm
