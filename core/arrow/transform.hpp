// Runs a row's transform over every row of an imported string array: an
// answer of a check with options, a label for each row (a finding, a CPF-or-CNPJ column's reason), or a text
// (a valid row's canonical form), reading nothing the array's own
// description does not vouch for.
#pragma once

#include <cstdint>

#include "abi.hpp"
#include "checks/cleaners.hpp"
#include "column_type.hpp"
#include "scan.hpp"

namespace dakvolm::arrow {

// One of three: `check` gives a present row its value bit; `label` its
// byte in out.reasons; `clean` writes its text, or none, which leaves it
// missing.
struct transform {
    check_function check = nullptr;
    label_function label = nullptr;
    clean_function clean = nullptr;

    bool any() const noexcept { return check != nullptr || label != nullptr || clean != nullptr; }

    static transform of(check_function f) noexcept { return {f, nullptr, nullptr}; }
    static transform of(label_function f) noexcept { return {nullptr, f, nullptr}; }
    static transform of(clean_function f) noexcept { return {nullptr, nullptr, f}; }
};

// As scan_function, with `how` for each row: texts in `out`'s offsets and
// data, range after range in order, or labels in out.reasons; missing rows
// and rows without a text counted in out.null_count.
verdict transform_rows(string_layout layout, const ArrowArray& array, row_range range, const transform& how,
                       answers& out) noexcept;

// The scan of Id's form F: each row's check a group at a time, where the
// level reads groups, then each valid row's form written in `out`'s texts,
// range after range in order; with out.pad_zeros, a row that lost its
// leading zeros is valid, padded. One for each row of the table of
// identifiers and each of its forms.
template <class Id, form F>
scan_function form_scan_for(level l) noexcept;

// The scan of Id's findings, each present row's in out.reasons.
template <class Id>
scan_function findings_scan_for(level l) noexcept;

// As map_dictionary, for texts: each row of `range` of `indices` gets the
// text of its dictionary row in `dictionary` (which `transform_rows` wrote).
verdict map_texts(index_type type, const ArrowArray& indices, row_range range, const answers& dictionary,
                  std::int64_t dictionary_length, answers& out) noexcept;

}  // namespace dakvolm::arrow
