// The CNPJ check.
#include "cnpj.hpp"

#include "check_digit.hpp"
#include "normalize.hpp"

namespace dakvolm {

namespace {

constexpr std::array<std::uint8_t, 12> first_weights{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr std::array<std::uint8_t, 13> second_weights{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};

}  // namespace

normalized_id<15> normalize_cnpj(text_view text) noexcept { return normalize<15, cnpj_alphabet>(text); }

bool is_valid_cnpj(text_view text) noexcept {
    return is_valid_id(normalize_cnpj(text), first_weights, second_weights);
}

}  // namespace dakvolm
