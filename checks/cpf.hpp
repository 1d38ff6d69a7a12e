// The CPF check: 9 base digits and 2 check digits, formatting free.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "alphabets.hpp"
#include "normalized_id.hpp"

namespace dakvolm {

// What the CPF is made of, for the checks written once for both identifiers.
struct cpf_id {
    using alphabet = cpf_alphabet;
    static constexpr bool has_letters = false;
    static constexpr std::size_t base = 9;
    static constexpr std::size_t length = base + 2;
    static constexpr std::array<std::uint8_t, base> first_weights{10, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr std::array<std::uint8_t, base + 1> second_weights{11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
};

// The ASCII digits of the text, in order; every other character is dropped.
// Stops at the twelfth digit, which is enough to refuse the text.
normalized_id<12> normalize_cpf(text_view text) noexcept;

// Whether the text holds a valid CPF: exactly 11 ASCII digits, not all the
// same, whose last two are the check digits of the first nine.
bool is_valid_cpf(text_view text) noexcept;

}  // namespace dakvolm
