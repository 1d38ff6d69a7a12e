// Why a text is not a valid identifier: the first step of the check it fails.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check_digit.hpp"
#include "normalized_id.hpp"

namespace dakvolm {

// The steps in the order the check takes them; `valid` when none fails.
// A byte each, as the columns of reasons store them.
enum class reason : std::uint8_t { valid, length, repeated, first_check_digit, second_check_digit };

inline constexpr std::size_t reason_count = 5;

// Each reason's text, in the order of the enumeration: the names every
// container and the DuckDB extension give them.
inline constexpr std::array<std::string_view, reason_count> reason_texts{
    "valid", "length", "repeated", "first check digit", "second check digit"};

constexpr std::string_view text_of(reason r) noexcept { return reason_texts[static_cast<std::size_t>(r)]; }

// The first step `id` fails: exactly Base characters and two check digits,
// not all of them the same, the first check digit weighing the base with
// `first`, the second weighing the base and the first check digit with
// `second`.
template <std::size_t Base, std::size_t Capacity>
constexpr reason first_failure(const normalized_id<Capacity>& id, const std::array<std::uint8_t, Base>& first,
                               const std::array<std::uint8_t, Base + 1>& second) noexcept {
    static_assert(Capacity > Base + 2, "one character past the length must fit, to refuse it");
    if (id.size != Base + 2) return reason::length;
    // A run of one repeated character may satisfy the check digits; it is refused.
    if (id.is_one_repeated_character()) return reason::repeated;
    const char* chars = id.chars.data();
    if (!holds_digit(chars[Base], check_digit(chars, first))) return reason::first_check_digit;
    // chars[Base] now holds the first check digit, so it is weighed as it stands.
    if (!holds_digit(chars[Base + 1], check_digit(chars, second))) return reason::second_check_digit;
    return reason::valid;
}

// Whether `id` is a valid identifier: it fails no step.
template <std::size_t Base, std::size_t Capacity>
constexpr bool is_valid_id(const normalized_id<Capacity>& id, const std::array<std::uint8_t, Base>& first,
                           const std::array<std::uint8_t, Base + 1>& second) noexcept {
    return first_failure(id, first, second) == reason::valid;
}

}  // namespace dakvolm
