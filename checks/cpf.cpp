// The CPF check.
#include "cpf.hpp"

#include <array>
#include <cstdint>

#include "check_digit.hpp"

namespace dakvolm {

namespace {

constexpr std::size_t cpf_length = 11;
constexpr std::array<std::uint8_t, 9> first_weights{10, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr std::array<std::uint8_t, 10> second_weights{11, 10, 9, 8, 7, 6, 5, 4, 3, 2};

}  // namespace

normalized_id<12> normalize_cpf(text_view text) noexcept {
    return collect<12>(text, [](char c) { return c >= '0' && c <= '9' ? c : '\0'; });
}

bool is_valid_cpf(text_view text) noexcept {
    const auto id = normalize_cpf(text);
    if (id.size != cpf_length) return false;
    // Every run of one repeated digit satisfies the check digits; none is a CPF.
    if (id.is_one_repeated_character()) return false;
    const char* chars = id.chars.data();
    const unsigned d1 = check_digit(chars, first_weights);
    if (!holds_digit(chars[9], d1)) return false;
    // The second digit weighs the first one too; position 10 holds it now.
    return holds_digit(chars[10], check_digit(chars, second_weights));
}

}  // namespace dakvolm
