// The check an identifier's row describes, over the characters a filter kept.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <cstdint>
#include <type_traits>

#include "check_digit.hpp"
#include "identifiers.hpp"
#include "normalized_id.hpp"
#include "reason.hpp"

namespace dakvolm {

// The first of Id's check digits from K on that `chars` fails, or valid.
// Each weighs the positions before its own, those of earlier check digits
// included, as they stand.
template <class Id, std::size_t K = 0>
constexpr reason check_digits_failure(const char* chars) noexcept {
    if constexpr (K == Id::check_digits.size()) {
        return reason::valid;
    } else {
        constexpr std::size_t at = Id::check_digits[K].at;
        constexpr reason failure = Id::check_digits[K].failure;
        if (!holds_digit(chars[at], digit_at<Id, K>(chars))) return failure;
        return check_digits_failure<Id, K + 1>(chars);
    }
}

// The first of Id's fields from K on that `chars` fails, or valid.
template <class Id, std::size_t K = 0>
constexpr reason fields_failure(const char* chars) noexcept {
    if constexpr (K == Id::fields.size()) {
        return reason::valid;
    } else {
        constexpr field f = Id::fields[K];
        if (!std::integral_constant<decltype(f.holds), f.holds>::value(chars + f.at)) return f.failure;
        return fields_failure<Id, K + 1>(chars);
    }
}

// The first step `id` fails as an Id: exactly Id::length characters; not
// all of them the same, where Id refuses repeats; each field; then each
// check digit in the row's order.
template <class Id>
constexpr reason first_failure(const normalized_id<capacity_of<Id>>& id) noexcept {
    if (id.size != Id::length) return reason::length;
    // A run of one repeated character may satisfy the check digits; it is refused.
    if (Id::refuses_repeats && id.is_one_repeated_character()) return reason::repeated;
    if (const reason r = fields_failure<Id>(id.chars.data()); r != reason::valid) return r;
    return check_digits_failure<Id>(id.chars.data());
}

// The reasons Id's check gives, in the order of its steps: each once.
struct steps {
    std::array<reason, reason_count> reasons{};
    std::size_t size = 0;

    constexpr void add(reason r) noexcept {
        for (std::size_t i = 0; i < size; ++i)
            if (reasons[i] == r) return;
        reasons[size++] = r;
    }
    constexpr std::span<const reason> view() const noexcept { return {reasons.data(), size}; }
};

template <class Id>
inline constexpr steps steps_of = [] {
    steps out;
    out.add(reason::length);
    if (Id::refuses_repeats) out.add(reason::repeated);
    for (const field& f : Id::fields) out.add(f.failure);
    for (const check_digit& c : Id::check_digits) out.add(c.failure);
    return out;
}();

// Id's own reasons, valid first, then its steps': the labels of its
// reasons' columns, by index; and their texts.
template <class Id>
inline constexpr auto label_reasons = [] {
    std::array<reason, 1 + steps_of<Id>.size> labels{reason::valid};
    for (std::size_t i = 0; i < steps_of<Id>.size; ++i) labels[i + 1] = steps_of<Id>.reasons[i];
    return labels;
}();

template <class Id>
inline constexpr auto reason_labels = [] {
    std::array<std::string_view, label_reasons<Id>.size()> texts{};
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = text_of(label_reasons<Id>[i]);
    return texts;
}();

// A reason of Id as its label, its index in label_reasons<Id>.
template <class Id>
constexpr std::uint8_t label_of(reason r) noexcept {
    constexpr auto labels = [] {
        std::array<std::uint8_t, reason_count> of{};
        for (std::size_t i = 0; i < label_reasons<Id>.size(); ++i)
            of[static_cast<std::size_t>(label_reasons<Id>[i])] = static_cast<std::uint8_t>(i);
        return of;
    }();
    return labels[static_cast<std::size_t>(r)];
}

// Whether `id` is a valid Id: it fails no step.
template <class Id>
constexpr bool is_valid_id(const normalized_id<capacity_of<Id>>& id) noexcept {
    return first_failure<Id>(id) == reason::valid;
}

}  // namespace dakvolm
