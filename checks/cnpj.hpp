// The CNPJ check, alphanumeric form: 12 base characters and 2 check digits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "alphabets.hpp"
#include "normalized_id.hpp"

namespace dakvolm {

// What the CNPJ is made of, for the checks written once for both identifiers.
struct cnpj_id {
    using alphabet = cnpj_alphabet;
    static constexpr bool has_letters = true;
    static constexpr std::size_t base = 12;
    static constexpr std::size_t length = base + 2;
    static constexpr std::array<std::uint8_t, base> first_weights{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr std::array<std::uint8_t, base + 1> second_weights{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
};

// The ASCII digits and ASCII letters of the text, in order, lower-case letters
// as upper-case; every other character is dropped. Stops at the fifteenth kept
// character, which is enough to refuse the text.
normalized_id<15> normalize_cnpj(text_view text) noexcept;

// Whether the text holds a valid CNPJ: exactly 14 kept characters, not all
// the same, whose last two are the check digits of the first twelve. Letters
// are part of the identifier wherever they stand, so a label written before
// the number makes it too long.
bool is_valid_cnpj(text_view text) noexcept;

}  // namespace dakvolm
