// A column of CPFs and CNPJs together, as partners', payees' and suppliers'
// columns are: each text read by its shape as one or the other.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "clean.hpp"

namespace dakvolm {

// The kind, named as the identifiers are; it is no row of the table: its
// rules are the CPF's and the CNPJ's.
struct cpf_or_cnpj_id {
    static constexpr std::string_view name = "cpf_or_cnpj", title = "CPF or CNPJ",
                                      described = "CPF or CNPJ, read by its shape",
                                      kept = "14 digits and letters (a CNPJ) or 11 digits (a CPF)",
                                      written = "000.000.000-00 or 00.000.000/0000-00";
    static constexpr bool in_dakvolm = false;
};

// Whether Id is the CPF-or-CNPJ kind rather than a row of the table.
template <class Id>
inline constexpr bool is_either = std::is_same_v<Id, cpf_or_cnpj_id>;

// What a text was read as, and why it is not valid: one code per row, each
// saying the kind, in this order.
enum class either_reason : std::uint8_t {
    valid_cpf,
    valid_cnpj,
    length,
    cpf_repeated,
    cpf_first_check_digit,
    cpf_second_check_digit,
    cnpj_repeated,
    cnpj_first_check_digit,
    cnpj_second_check_digit,
};

inline constexpr std::size_t either_reason_count = 9;
inline constexpr std::array<std::string_view, either_reason_count> either_reason_texts{
    "valid CPF",         "valid CNPJ",         "length",
    "CPF repeated",      "CPF first check digit",  "CPF second check digit",
    "CNPJ repeated",     "CNPJ first check digit", "CNPJ second check digit"};

enum class either_kind : std::uint8_t { neither, cpf, cnpj };

// A text read by its shape: the CNPJ's characters kept, as many as a CNPJ
// has (wide enough for a CPF's too), and its first failing step.
struct either_reading {
    either_kind kind = either_kind::neither;
    kept_chars<cnpj_id> id;
    reason why = reason::length;
};

template <class Id>
either_reading widened(either_kind kind, const reading<Id>& read) noexcept {
    either_reading out{kind, {}, read.why};
    for (std::size_t i = 0; i < read.id.size; ++i) out.id.chars[i] = read.id.chars[i];
    out.id.size = read.id.size;
    return out;
}

// The rule: a text whose digits and letters are a CNPJ's 14 is a CNPJ; else
// one whose digits are a CPF's 11 is a CPF; else it is neither, of the wrong
// length. With `pad`, a text of digits alone, too few for either, is a CPF
// where padding it to 11 makes one valid, else a CNPJ where padding it to 14
// does. One text has one reading, whichever check would pass it.
template <class Blocks>
either_reading read_either(text_view text, bool pad) noexcept {
    const reading<cnpj_id> company = read_as<cnpj_id, Blocks>(text, false);
    if (company.id.size == cnpj_id::length) return widened(either_kind::cnpj, company);
    const reading<cpf_id> person = read_as<cpf_id, Blocks>(text, false);
    if (person.id.size == cpf_id::length) return widened(either_kind::cpf, person);
    if (pad) {
        if (kept_chars<cpf_id> padded; pad_zeros<cpf_id>(text, padded) && is_valid_id<cpf_id>(padded))
            return widened(either_kind::cpf, reading<cpf_id>{padded, reason::valid});
        if (kept_chars<cnpj_id> padded; pad_zeros<cnpj_id>(text, padded) && is_valid_id<cnpj_id>(padded))
            return widened(either_kind::cnpj, reading<cnpj_id>{padded, reason::valid});
    }
    return {};
}

constexpr either_reason either_reason_of(const either_reading& read) noexcept {
    if (read.kind == either_kind::neither) return either_reason::length;
    const bool company = read.kind == either_kind::cnpj;
    if (read.why == reason::valid) return company ? either_reason::valid_cnpj : either_reason::valid_cpf;
    // repeated, first and second check digit follow one another in both.
    const auto step = static_cast<std::uint8_t>(read.why) - static_cast<std::uint8_t>(reason::repeated);
    const auto first = company ? either_reason::cnpj_repeated : either_reason::cpf_repeated;
    return static_cast<either_reason>(static_cast<std::uint8_t>(first) + step);
}

// The bytes `read`, valid, takes in form `f` (a CPF or CNPJ has no mask of
// its own kind), written into `out`.
constexpr std::size_t write_either(form f, const either_reading& read, char* out) noexcept {
    if (read.kind == either_kind::cpf) {
        write_form<cpf_id>(f, read.id.chars.data(), out);
        return size_of<cpf_id>(f);
    }
    write_form<cnpj_id>(f, read.id.chars.data(), out);
    return size_of<cnpj_id>(f);
}

}  // namespace dakvolm
