// The CNPJ check.
#include "cnpj.hpp"

#include "check_digit.hpp"
#include "normalize.hpp"

namespace dakvolm {

// Validation runs on the normalized characters alone, capped at 15, one past the length, so
// punctuation never reaches the check-digit sums.
normalized_id<15> normalize_cnpj(text_view text) noexcept { return normalize<15, cnpj_alphabet>(text); }

bool is_valid_cnpj(text_view text) noexcept {
    return is_valid_id(normalize_cnpj(text), cnpj_id::first_weights, cnpj_id::second_weights);
}

}  // namespace dakvolm
