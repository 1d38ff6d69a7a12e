// The CPF check.
#include "cpf.hpp"

#include "check_digit.hpp"
#include "normalize.hpp"

namespace dakvolm {

// Digits are extracted first, at most 12, then checked, so 000.000.001-91 and 00000000191 get the
// same answer.
normalized_id<12> normalize_cpf(text_view text) noexcept { return normalize<12, cpf_alphabet>(text); }

bool is_valid_cpf(text_view text) noexcept {
    return is_valid_id(normalize_cpf(text), cpf_id::first_weights, cpf_id::second_weights);
}

}  // namespace dakvolm
