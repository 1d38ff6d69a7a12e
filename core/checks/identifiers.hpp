// The table of identifiers: each one's name, length, alphabet and check
// digits, from which every check, kernel, module, engine and the command
// line take the identifiers they offer.
//
// An identifier is a struct below and one row of DAKVOLM_IDENTIFIERS. A row
// whose check digits the kernels cannot weigh (see kernels_take in
// short_text.hpp) is checked through the filter at every level.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "alphabets.hpp"
#include "check_digit.hpp"

namespace dakvolm {

// Each identifier holds:
// - `name`, the word every surface names it by (validate_<name>_vorn,
//   valid_<name>, --<name>), and `title`, the word its texts use;
// - `described`, what a valid one is, and `kept`, what its check keeps,
//   for the help texts;
// - `length`, the characters a valid one has after the filter keeps those
//   of `alphabet`;
// - `check_digits`, in the order the check tests them;
// - `refuses_repeats`, whether a run of one repeated character is refused;
// - `written`, the form it is usually written in, a '0' for each of its
//   characters;
// - `masked`, the form it is published in with some characters hidden: a
//   '0' for each character shown, a '*' for each hidden; empty where it is
//   not masked;
// - `in_dakvolm`, whether the module dakvolm checks it too, one text at a
//   time (its two functions are fixed: only the CPF and the CNPJ).
// A check keeps at most capacity_of<Id> characters: one past the length
// already refuses a text.

// The CPF: 9 base digits and 2 check digits, formatting free.
struct cpf_id {
    static constexpr std::string_view name = "cpf", title = "CPF", described = "CPF", kept = "11 digits";
    using alphabet = digits;
    static constexpr std::size_t length = 11;
    static constexpr std::array check_digits{
        check_digit{9, {10, 9, 8, 7, 6, 5, 4, 3, 2}, eleven_less_remainder, reason::first_check_digit},
        check_digit{10, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}, eleven_less_remainder, reason::second_check_digit}};
    static constexpr bool refuses_repeats = true;
    static constexpr std::string_view written = "000.000.000-00";
    // As the federal government's transparency portal publishes it.
    static constexpr std::string_view masked = "***.000.000-**";
    static constexpr bool in_dakvolm = true;
};

// The CNPJ, alphanumeric form: 12 base characters and 2 check digits. Letters
// are part of the identifier wherever they stand, so a label written before
// the number makes it too long.
struct cnpj_id {
    static constexpr std::string_view name = "cnpj", title = "CNPJ", described = "CNPJ, alphanumeric or all-digit",
                                      kept = "14 digits and letters";
    using alphabet = digits_and_letters;
    static constexpr std::size_t length = 14;
    static constexpr std::array check_digits{
        check_digit{12, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, eleven_less_remainder, reason::first_check_digit},
        check_digit{13, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, eleven_less_remainder, reason::second_check_digit}};
    static constexpr bool refuses_repeats = true;
    static constexpr std::string_view written = "00.000.000/0000-00";
    // A company's number is public.
    static constexpr std::string_view masked = "";
    static constexpr bool in_dakvolm = true;
};

// Every identifier, in the order the surfaces list them: row(name), or
// row(name, arguments...) for the arguments given after `row`. The name is
// a token, for the symbols an engine exports by name; its type is
// name##_id.
#define DAKVOLM_IDENTIFIERS(row, ...) \
    row(cpf __VA_OPT__(, ) __VA_ARGS__) row(cnpj __VA_OPT__(, ) __VA_ARGS__)

#define DAKVOLM_NAMED_AS_LISTED(id) static_assert(id##_id::name == #id, "a row's name is its token");
DAKVOLM_IDENTIFIERS(DAKVOLM_NAMED_AS_LISTED)
#undef DAKVOLM_NAMED_AS_LISTED

template <class Id>
inline constexpr std::size_t capacity_of = Id::length + 1;

// Calls f(Id{}) for the identifier named `name`; false where none is.
template <class F>
bool with_identifier(std::string_view name, F&& f) {
#define DAKVOLM_NAMED(id)       \
    if (name == id##_id::name) { \
        f(id##_id{});            \
        return true;             \
    }
    DAKVOLM_IDENTIFIERS(DAKVOLM_NAMED)
#undef DAKVOLM_NAMED
    return false;
}

}  // namespace dakvolm
