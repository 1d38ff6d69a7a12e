// The check an identifier's row describes, over the characters a filter kept.
#pragma once

#include <cstddef>
#include <utility>

#include "check_digit.hpp"
#include "identifiers.hpp"
#include "normalized_id.hpp"
#include "reason.hpp"

namespace dakvolm {

// The first step `id` fails as an Id: exactly Id::length characters; not
// all of them the same, where Id refuses repeats; then each check digit in
// the row's order.
template <class Id>
constexpr reason first_failure(const normalized_id<capacity_of<Id>>& id) noexcept {
    if (id.size != Id::length) return reason::length;
    // A run of one repeated character may satisfy the check digits; it is refused.
    if (Id::refuses_repeats && id.is_one_repeated_character()) return reason::repeated;
    const char* chars = id.chars.data();
    // Each check digit weighs the positions before its own, those of earlier
    // check digits included, as they stand.
    reason failed = reason::valid;
    [&]<std::size_t... K>(std::index_sequence<K...>) {
        (void)((holds_digit(chars[Id::check_digits[K].at], Id::check_digits[K].digit_of(chars)) ||
                (failed = Id::check_digits[K].failure, false)) &&
               ...);
    }(std::make_index_sequence<Id::check_digits.size()>{});
    return failed;
}

// Whether `id` is a valid Id: it fails no step.
template <class Id>
constexpr bool is_valid_id(const normalized_id<capacity_of<Id>>& id) noexcept {
    return first_failure<Id>(id) == reason::valid;
}

}  // namespace dakvolm
