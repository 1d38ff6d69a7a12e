// The CNPJ check, alphanumeric form: 12 base characters and 2 check digits.
#pragma once

#include "normalized_id.hpp"

namespace dakvolm {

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
