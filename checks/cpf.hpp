// The CPF check: 9 base digits and 2 check digits, formatting free.
#pragma once

#include "normalized_id.hpp"

namespace dakvolm {

// The ASCII digits of the text, in order; every other character is dropped.
// Stops at the twelfth digit, which is enough to refuse the text.
normalized_id<12> normalize_cpf(text_view text) noexcept;

// Whether the text holds a valid CPF: exactly 11 ASCII digits, not all the
// same, whose last two are the check digits of the first nine.
bool is_valid_cpf(text_view text) noexcept;

}  // namespace dakvolm
