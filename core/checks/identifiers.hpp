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
#include <cstdint>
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
// - `fields`, runs of positions only some values may hold, tested in
//   their order after the length (and the repeats);
// - `check_digits`, in the order the check tests them;
// - `refuses_repeats`, whether a run of one repeated character is refused:
//   only where the issuing body refuses them;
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
    static constexpr std::array<field, 0> fields{};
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
    static constexpr std::array<field, 0> fields{};
    static constexpr std::array check_digits{
        check_digit{12, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, eleven_less_remainder, reason::first_check_digit},
        check_digit{13, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, eleven_less_remainder, reason::second_check_digit}};
    static constexpr bool refuses_repeats = true;
    static constexpr std::string_view written = "00.000.000/0000-00";
    // A company's number is public.
    static constexpr std::string_view masked = "";
    static constexpr bool in_dakvolm = true;
};

// The rules below are each issuing body's where it publishes one, and the
// circulated rule, that real numbers pass, where it does not; the README
// names each source. None of these bodies refuses numbers of one repeated
// digit, so none is refused.

// PIS/PASEP/NIT (the NIS of Caixa and the social security): 10 base digits
// and one check digit, weights 3 2 9 8 7 6 5 4 3 2, 11 less the remainder.
struct pis_id {
    static constexpr std::string_view name = "pis", title = "PIS", described = "PIS/PASEP/NIT", kept = "11 digits";
    using alphabet = digits;
    static constexpr std::size_t length = 11;
    static constexpr std::array<field, 0> fields{};
    static constexpr std::array check_digits{
        check_digit{10, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, eleven_less_remainder, reason::check_digit}};
    static constexpr bool refuses_repeats = false;
    static constexpr std::string_view written = "000.00000.00-0";
    static constexpr std::string_view masked = "";
    static constexpr bool in_dakvolm = false;
};

// Whether two digits are a state code of the electoral court's list: 01 to
// 27 for the states, 28 for voters abroad.
constexpr bool is_state_code(const char* chars) noexcept {
    const unsigned code = character_value(chars[0]) * 10 + character_value(chars[1]);
    return code >= 1 && code <= 28;
}

// A voter's title's check digit: the remainder, 0 for 10; and in São Paulo
// (01) and Minas Gerais (02), 1 for 0.
constexpr unsigned titulo_digit(unsigned sum, const char* chars) noexcept {
    const unsigned r = sum % 11;
    if (r == 10) return 0;
    const bool sp_or_mg = chars[8] == '0' && (chars[9] == '1' || chars[9] == '2');
    return r == 0 && sp_or_mg ? 1 : r;
}

// The voter's title (título de eleitor) of the electoral court (TSE,
// Resolution 21.538/2003, art. 12): an 8-digit sequence, a 2-digit state
// code, the first check digit over the sequence (weights 2 to 9) and the
// second over the state code and the first (weights 7 8 9).
struct titulo_id {
    static constexpr std::string_view name = "titulo", title = "título",
                                      described = "voter's title (título de eleitor)", kept = "12 digits";
    using alphabet = digits;
    static constexpr std::size_t length = 12;
    static constexpr std::array fields{
        field{8, 2, is_state_code, reason::state_code, "digits 9 and 10 other than 01 to 28"}};
    static constexpr std::array check_digits{
        check_digit{10, {2, 3, 4, 5, 6, 7, 8, 9}, titulo_digit, reason::first_check_digit},
        check_digit{11, {0, 0, 0, 0, 0, 0, 0, 0, 7, 8, 9}, titulo_digit, reason::second_check_digit}};
    static constexpr bool refuses_repeats = false;
    static constexpr std::string_view written = "0000 0000 0000";
    static constexpr std::string_view masked = "";
    static constexpr bool in_dakvolm = false;
};

// A licence's second check digit (below the row, whose first check digit
// it reads).
constexpr unsigned cnh_second_digit(unsigned sum, const char* chars) noexcept;

// The CNH, the national driving licence register (RENACH): 9 digits and two
// check digits. The traffic department publishes no rule; this is the
// circulated one with the first digit's carry into the second, the only one
// real licences pass.
struct cnh_id {
    static constexpr std::string_view name = "cnh", title = "CNH", described = "CNH (driving licence)",
                                      kept = "11 digits";
    using alphabet = digits;
    static constexpr std::size_t length = 11;
    static constexpr std::array<field, 0> fields{};
    static constexpr std::array check_digits{
        check_digit{9, {9, 8, 7, 6, 5, 4, 3, 2, 1}, remainder_or_zero, reason::first_check_digit},
        check_digit{10, {1, 2, 3, 4, 5, 6, 7, 8, 9}, cnh_second_digit, reason::second_check_digit}};
    static constexpr bool refuses_repeats = false;
    static constexpr std::string_view written = "00000000000";
    static constexpr std::string_view masked = "";
    static constexpr bool in_dakvolm = false;
};

// The remainder of its sum (weights 1 to 9) less 2 where the first check
// digit's remainder was 10, then 0 for 10.
constexpr unsigned cnh_second_digit(unsigned sum, const char* chars) noexcept {
    const unsigned carry = sum_at<cnh_id, 0>(chars) % 11 == 10 ? 2 : 0;
    const unsigned r = (sum % 11 + 11 - carry) % 11;
    return r == 10 ? 0 : r;
}

// Whether a health card's first digit names a kind: 1 or 2 definitive,
// 7, 8 or 9 provisional.
constexpr bool is_card_kind(const char* chars) noexcept {
    const char c = chars[0];
    return c == '1' || c == '2' || c == '7' || c == '8' || c == '9';
}

// A health card's check digit: the one that makes the weighted sum of all
// 15 digits a multiple of 11. A definitive card (1 or 2) is a PIS, 000 and
// that digit; or, where the digit would be 10, the PIS, 001 and the digit
// after adding 2, always 8 (the sum of the PIS is then 1 mod 11, 3 with the
// 001's weight).
constexpr unsigned cns_digit(unsigned sum, const char* chars) noexcept {
    const unsigned digit = multiple_of_eleven(sum, chars);
    if (chars[0] != '1' && chars[0] != '2') return digit;
    if (chars[11] != '0' || chars[12] != '0') return 10;
    if (chars[13] == '0') return digit;
    return chars[13] == '1' && sum % 11 == 3 ? digit : 10;
}

// The CNS, the national health card of the Ministry of Health (its
// validation routines, as ANVISA publishes them): 15 digits whose first
// names the card's kind, and one check digit.
struct cns_id {
    static constexpr std::string_view name = "cns", title = "CNS", described = "CNS (health card)",
                                      kept = "15 digits";
    using alphabet = digits;
    static constexpr std::size_t length = 15;
    static constexpr std::array fields{
        field{0, 1, is_card_kind, reason::card_kind, "a first digit other than 1, 2, 7, 8 or 9"}};
    static constexpr std::array check_digits{
        check_digit{14, {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}, cns_digit, reason::check_digit}};
    static constexpr bool refuses_repeats = false;
    static constexpr std::string_view written = "000 0000 0000 0000";
    static constexpr std::string_view masked = "";
    static constexpr bool in_dakvolm = false;
};

// RENAVAM, the national vehicle register's code: 10 base digits and one
// check digit, weights 3 2 9 8 7 6 5 4 3 2, 11 less the remainder (the
// same as ten times the sum mod 11, 0 for 10). Codes of 9 digits, from
// before 11 were used, are the same codes left-padded with zeros, which
// pad zeros restores. The traffic department publishes no rule; this is
// the circulated one.
struct renavam_id {
    static constexpr std::string_view name = "renavam", title = "RENAVAM", described = "RENAVAM (vehicle register)",
                                      kept = "11 digits";
    using alphabet = digits;
    static constexpr std::size_t length = 11;
    static constexpr std::array<field, 0> fields{};
    static constexpr std::array check_digits{
        check_digit{10, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, eleven_less_remainder, reason::check_digit}};
    static constexpr bool refuses_repeats = false;
    static constexpr std::string_view written = "00000000000";
    static constexpr std::string_view masked = "";
    static constexpr bool in_dakvolm = false;
};

// The civil registry's certificate number (matrícula of the certidão, CNJ
// Provimentos 2 and 3/2009): 30 digits (the registry office, its collection,
// the service, the year, the book's kind, the book, the page and the term)
// and two check digits, the remainder of weights (i + 1) mod 11 and then i
// mod 11 for the i-th digit, 1 for 10. The rule is the circulated one: the
// provimentos do not print it.
struct certidao_id {
    static constexpr std::string_view name = "certidao", title = "certidão",
                                      described = "civil registry certificate (certidão)", kept = "32 digits";
    using alphabet = digits;
    static constexpr std::size_t length = 32;
    static constexpr std::array<field, 0> fields{};
    static constexpr std::array check_digits{
        check_digit{30, {2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                    remainder_or_one, reason::first_check_digit},
        check_digit{31, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                    remainder_or_one, reason::second_check_digit}};
    static constexpr bool refuses_repeats = false;
    static constexpr std::string_view written = "000000 00 00 0000 0 00000 000 0000000 00";
    static constexpr std::string_view masked = "";
    static constexpr bool in_dakvolm = false;
};

// The courts' check digits DD = 98 - (x * 100 mod 97), x the other 18
// digits in order (ISO 7064 MOD 97-10): each digit's weight is its place's
// power of ten mod 97, so the sum is x * 100 mod 97. The first check digit
// is DD's tens, the second its units.
constexpr unsigned cnj_tens(unsigned sum, const char*) noexcept { return (98 - sum % 97) / 10; }
constexpr unsigned cnj_units(unsigned sum, const char*) noexcept { return (98 - sum % 97) % 10; }

// The place weights of the 18 digits around the check digits.
inline constexpr std::array<std::uint8_t, weighed_limit> cnj_weights{17, 89, 38, 62, 45, 53, 15, 0,  0,  50, 5,
                                                                     49, 34, 81, 76, 27, 90, 9,  30, 3};

// The unified case number of the courts (número único, CNJ Resolution
// 65/2008): a 7-digit sequence, two check digits, the year, the segment of
// justice, the court and the origin unit, NNNNNNN-DD.AAAA.J.TR.OOOO.
struct cnj_id {
    static constexpr std::string_view name = "cnj", title = "CNJ", described = "case number of the courts (CNJ)",
                                      kept = "20 digits";
    using alphabet = digits;
    static constexpr std::size_t length = 20;
    static constexpr std::array<field, 0> fields{};
    static constexpr std::array check_digits{check_digit{7, cnj_weights, cnj_tens, reason::check_digits},
                                             check_digit{8, cnj_weights, cnj_units, reason::check_digits}};
    static constexpr bool refuses_repeats = false;
    static constexpr std::string_view written = "0000000-00.0000.0.00.0000";
    static constexpr std::string_view masked = "";
    static constexpr bool in_dakvolm = false;
};

// Every identifier, in the order the surfaces list them: row(name), or
// row(name, arguments...) for the arguments given after `row`. The name is
// a token, for the symbols an engine exports by name; its type is
// name##_id.
#define DAKVOLM_IDENTIFIERS(row, ...)                                                                  \
    row(cpf __VA_OPT__(, ) __VA_ARGS__) row(cnpj __VA_OPT__(, ) __VA_ARGS__) row(pis __VA_OPT__(, ) __VA_ARGS__)   \
        row(titulo __VA_OPT__(, ) __VA_ARGS__) row(cnh __VA_OPT__(, ) __VA_ARGS__) row(cns __VA_OPT__(, ) __VA_ARGS__) \
            row(renavam __VA_OPT__(, ) __VA_ARGS__) row(certidao __VA_OPT__(, ) __VA_ARGS__)                        \
                row(cnj __VA_OPT__(, ) __VA_ARGS__)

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
