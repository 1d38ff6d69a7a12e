// The CPF check.
#include "cpf.hpp"

#include "check_digit.hpp"
#include "normalize.hpp"

namespace dakvolm {

namespace {

constexpr std::array<std::uint8_t, 9> first_weights{10, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr std::array<std::uint8_t, 10> second_weights{11, 10, 9, 8, 7, 6, 5, 4, 3, 2};

}  // namespace

normalized_id<12> normalize_cpf(text_view text) noexcept { return normalize<12, cpf_alphabet>(text); }

bool is_valid_cpf(text_view text) noexcept {
    return is_valid_id(normalize_cpf(text), first_weights, second_weights);
}

}  // namespace dakvolm
