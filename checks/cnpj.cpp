// The CNPJ check.
#include "cnpj.hpp"

#include "check_digit.hpp"

namespace dakvolm {

namespace {

constexpr std::array<std::uint8_t, 12> first_weights{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr std::array<std::uint8_t, 13> second_weights{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};

// Only ASCII maps: no other case mapping or folding applies (the Kelvin sign
// and the long s are dropped, not read as K and S).
constexpr char upper_ascii_alnum(char c) noexcept {
    if (c >= '0' && c <= '9') return c;
    if (c >= 'A' && c <= 'Z') return c;
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - ('a' - 'A'));
    return '\0';
}

}  // namespace

normalized_id<15> normalize_cnpj(text_view text) noexcept { return collect<15>(text, upper_ascii_alnum); }

bool is_valid_cnpj(text_view text) noexcept {
    return has_valid_check_digits(normalize_cnpj(text), first_weights, second_weights);
}

}  // namespace dakvolm
