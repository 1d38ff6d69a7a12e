// Why a text is not a valid identifier: the first step of the check it fails.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dakvolm {

// The steps in the order the check takes them; `valid` when none fails.
// A byte each, as the columns of reasons store them.
// An identifier's check takes the steps its row names, in this order:
// length, repeated, its fields (a state code, a card kind), then its check
// digits.
enum class reason : std::uint8_t {
    valid,
    length,
    repeated,
    first_check_digit,
    second_check_digit,
    check_digit,
    check_digits,
    state_code,
    card_kind
};

inline constexpr std::size_t reason_count = 9;

// Each reason's text, in the order of the enumeration: the names every
// container and the DuckDB extension give them.
inline constexpr std::array<std::string_view, reason_count> reason_texts{
    "valid",        "length",       "repeated",   "first check digit", "second check digit",
    "check digit",  "check digits", "state code", "card kind"};

constexpr std::string_view text_of(reason r) noexcept { return reason_texts[static_cast<std::size_t>(r)]; }

}  // namespace dakvolm
