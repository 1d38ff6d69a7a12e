// Cleaning a text, beside checking it: a valid text's canonical characters,
// written in each of the identifier's forms; the leading zeros a spreadsheet
// dropped; and what a text shows of how it was written (its findings).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "filter.hpp"
#include "identifiers.hpp"
#include "normalized_id.hpp"
#include "reason.hpp"
#include "rule.hpp"

namespace dakvolm {

// The forms a valid identifier is written in: its kept characters alone (the
// key two sources join on), as it is usually written (`written`), or masked
// for publication (`masked`).
enum class form : std::uint8_t { normalized, formatted, masked };

// The widest form of Id, in bytes.
template <class Id>
inline constexpr std::size_t form_width = std::max({Id::length, Id::written.size(), Id::masked.size()});

// The widest form of any identifier, in bytes.
#define DAKVOLM_FORM_WIDTH(id) form_width<id##_id>,
inline constexpr std::size_t form_limit = std::max({DAKVOLM_IDENTIFIERS(DAKVOLM_FORM_WIDTH)});
#undef DAKVOLM_FORM_WIDTH

// What a text shows of how it was written, beside its reason, one per text:
// `*` where characters would be (a published, masked identifier); ASCII
// digits alone, too few, that are valid once left-padded with zeros (a
// number column lost them); a float's writing of a number, `5681552977.0` or
// `1.23457E+10`, which a check reads as other digits than the number had.
enum class finding : std::uint8_t { none, masked, lost_zeros, number_as_text };

inline constexpr std::size_t finding_count = 4;
inline constexpr std::array<std::string_view, finding_count> finding_texts{"none", "masked", "lost leading zeros",
                                                                           "number as text"};

template <class Id>
using kept_chars = normalized_id<capacity_of<Id>>;

// Whether Id is ever masked.
template <class Id>
inline constexpr bool masks = !Id::masked.empty();

// The bytes of Id's form `f`.
template <class Id>
constexpr std::size_t size_of(form f) noexcept {
    switch (f) {
        case form::normalized:
            return Id::length;
        case form::formatted:
            return Id::written.size();
        case form::masked:
            return Id::masked.size();
    }
    return 0;
}

// Whether a pattern of Id's has a place ('0' shown, '*' hidden) for each
// of its characters.
template <class Id>
constexpr bool fits_pattern(std::string_view pattern) noexcept {
    std::size_t places = 0;
    for (const char c : pattern) places += c == '0' || c == '*';
    return pattern.empty() || places == Id::length;
}

#define DAKVOLM_PATTERNS_FIT(id)                                                        \
    static_assert(fits_pattern<id##_id>(id##_id::written) && fits_pattern<id##_id>(id##_id::masked), \
                  "a form has a place for each character");
DAKVOLM_IDENTIFIERS(DAKVOLM_PATTERNS_FIT)
#undef DAKVOLM_PATTERNS_FIT

// Writes Id's valid characters `chars` in form `f` into `out`, which has
// size_of<Id>(f) bytes: in a pattern, each '0' is the next character, each
// '*' hides it, anything else stands as it is.
template <class Id>
constexpr void write_form(form f, const char* chars, char* out) noexcept {
    if (f == form::normalized) {
        for (std::size_t i = 0; i < Id::length; ++i) out[i] = chars[i];
        return;
    }
    const std::string_view pattern = f == form::formatted ? Id::written : Id::masked;
    std::size_t k = 0;
    for (const char p : pattern) {
        if (p == '0') {
            *out++ = chars[k++];
        } else if (p == '*') {
            *out++ = '*';
            ++k;
        } else {
            *out++ = p;
        }
    }
}

constexpr bool is_ascii_digit(char c) noexcept { return c >= '0' && c <= '9'; }

// Whether `text` is ASCII digits alone, at least one and fewer than Id's
// length; `id` then holds them left-padded with zeros to that length.
template <class Id>
constexpr bool pad_zeros(text_view text, kept_chars<Id>& id) noexcept {
    if (text.empty() || text.size() >= Id::length) return false;
    for (const char c : text)
        if (!is_ascii_digit(c)) return false;
    const std::size_t zeros = Id::length - text.size();
    for (std::size_t i = 0; i < zeros; ++i) id.chars[i] = '0';
    for (std::size_t i = 0; i < text.size(); ++i) id.chars[zeros + i] = text[i];
    id.size = Id::length;
    return true;
}

// Whether `text` lost leading zeros: too few digits alone, valid once padded.
template <class Id>
constexpr bool lost_zeros(text_view text) noexcept {
    kept_chars<Id> padded;
    return pad_zeros<Id>(text, padded) && is_valid_id<Id>(padded);
}

// Whether `text` is a masked Id: it holds a `*`, and its stars and kept
// characters together are as many as Id has.
template <class Id>
constexpr bool is_masked(text_view text) noexcept {
    if (text.find('*') == text_view::npos) return false;
    std::size_t places = 0;
    for (const char c : text) places += c == '*' || Id::alphabet::keep(c) != 0;
    return places == Id::length;
}

// Whether `text` is a float's writing of a number: ASCII digits then a point
// and zeros alone (`5681552977.0`), or digits, maybe a point and digits, then
// an exponent (`1.23457E+10`, `5.681552977e+09`).
constexpr bool is_number_as_text(text_view text) noexcept {
    std::size_t i = 0;
    const std::size_t n = text.size();
    const auto digits = [&]() {
        const std::size_t from = i;
        while (i < n && is_ascii_digit(text[i])) ++i;
        return i - from;
    };
    if (digits() == 0 || i == n) return false;
    if (text[i] == '.') {
        const std::size_t fraction = ++i;
        while (i < n && text[i] == '0') ++i;
        if (i == n) return i > fraction;
        i = fraction;
        if (digits() == 0) return false;
    }
    if (i == n || (text[i] != 'e' && text[i] != 'E')) return false;
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    return digits() > 0 && i == n;
}

// The finding for `text` as an Id.
template <class Id>
constexpr finding finding_of(text_view text) noexcept {
    if (is_masked<Id>(text)) return finding::masked;
    if (lost_zeros<Id>(text)) return finding::lost_zeros;
    if (is_number_as_text(text)) return finding::number_as_text;
    return finding::none;
}

// The kept characters of a valid text of Id into `chars`: a text as long as
// Id is is all kept characters; one as long as Id's usual writing with its
// separators in place is kept characters at the pattern's places; a shorter
// one was padded; any other is read through the filter.
template <class Id, class Blocks>
void kept_of_valid(text_view text, char* chars) noexcept {
    if (text.size() == Id::length) {
        for (std::size_t i = 0; i < Id::length; ++i) chars[i] = Id::alphabet::store(text[i]);
        return;
    }
    if (text.size() < Id::length) {
        kept_chars<Id> padded;
        pad_zeros<Id>(text, padded);
        for (std::size_t i = 0; i < Id::length; ++i) chars[i] = padded.chars[i];
        return;
    }
    if (text.size() == Id::written.size()) {
        bool placed = true;
        for (std::size_t i = 0; i < Id::written.size(); ++i)
            if (Id::written[i] != '0') placed &= text[i] == Id::written[i];
        if (placed) {
            std::size_t k = 0;
            for (std::size_t i = 0; i < Id::written.size(); ++i)
                if (Id::written[i] == '0') chars[k++] = Id::alphabet::store(text[i]);
            return;
        }
    }
    const kept_chars<Id> kept = normalize_id<Id, Blocks>(text);
    for (std::size_t i = 0; i < Id::length; ++i) chars[i] = kept.chars[i];
}

// A text read as an Id: the characters kept and the first step they fail.
// With `pad`, a text of too few digits alone that is valid once padded with
// zeros is read padded.
template <class Id>
struct reading {
    kept_chars<Id> id;
    reason why = reason::length;
};

template <class Id, class Blocks>
reading<Id> read_as(text_view text, bool pad) noexcept {
    reading<Id> read{normalize_id<Id, Blocks>(text)};
    read.why = first_failure<Id>(read.id);
    if (read.why == reason::valid || !pad) return read;
    kept_chars<Id> padded;
    if (pad_zeros<Id>(text, padded) && is_valid_id<Id>(padded)) return {padded, reason::valid};
    return read;
}

}  // namespace dakvolm
