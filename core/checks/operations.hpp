// The table of operations: what every engine offers for each identifier of
// the table of identifiers, and for the CPF-or-CNPJ kind. Each engine gives
// each operation its code (kernels.hpp, cleaners.hpp) and its types.
//
// An operation is one row of DAKVOLM_OPERATIONS, row(operation, verb, SQL
// verb): the columns module offers it as <verb>_<identifier>_vorn, DuckDB
// and PostgreSQL as <SQL verb>_<identifier>.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>

#include "clean.hpp"
#include "either.hpp"
#include "identifiers.hpp"
#include "rule.hpp"

namespace dakvolm {

// Every identifier's: the check, its reasons, its canonical form (normalize),
// its usual writing (format) and its findings.
#define DAKVOLM_OPERATIONS(row, ...)                              \
    row(check, validate, valid __VA_OPT__(, ) __VA_ARGS__)         \
    row(explain, explain, explain __VA_OPT__(, ) __VA_ARGS__)      \
    row(normalize, normalize, normalize __VA_OPT__(, ) __VA_ARGS__) \
    row(format, format, format __VA_OPT__(, ) __VA_ARGS__)         \
    row(findings, findings, findings __VA_OPT__(, ) __VA_ARGS__)

// The masks, for the identifiers that are masked (a `masked` form).
#define DAKVOLM_MASKS(row) row(mask, mask, mask, cpf)

// The CPF-or-CNPJ kind's: the check, its reasons, saying the kind read, and
// the two forms.
#define DAKVOLM_EITHER_OPERATIONS(row)               \
    row(check, validate, valid, cpf_or_cnpj)         \
    row(explain, explain, explain, cpf_or_cnpj)      \
    row(normalize, normalize, normalize, cpf_or_cnpj) \
    row(format, format, format, cpf_or_cnpj)

// Every operation offered: row(operation, verb, SQL verb, identifier), the
// identifier a token whose type is identifier##_id.
#define DAKVOLM_EACH_OPERATION_OF(id, row) DAKVOLM_OPERATIONS(row, id)
#define DAKVOLM_EVERY_OPERATION(row)                          \
    DAKVOLM_IDENTIFIERS(DAKVOLM_EACH_OPERATION_OF, row)       \
    DAKVOLM_MASKS(row)                                        \
    DAKVOLM_EITHER_OPERATIONS(row)

enum class operation { check, explain, normalize, format, mask, findings };

// The form an operation writes a valid text in.
constexpr form form_of(operation op) noexcept {
    return op == operation::format ? form::formatted : op == operation::mask ? form::masked : form::normalized;
}

// Whether an operation answers with a text, a valid row's form.
constexpr bool writes_text(operation op) noexcept {
    return op == operation::normalize || op == operation::format || op == operation::mask;
}


// The most bytes operation Op's text takes on Id, or on the CPF-or-CNPJ kind.
template <class Id, operation Op>
inline constexpr std::size_t text_width_of = [] {
    if constexpr (is_either<Id>)
        return std::max(size_of<cpf_id>(form_of(Op)), size_of<cnpj_id>(form_of(Op)));
    else
        return size_of<Id>(form_of(Op));
}();

// Whether an operation answers with a label: a byte, an index into the
// texts label_texts_of gives.
constexpr bool writes_label(operation op) noexcept { return op == operation::explain || op == operation::findings; }

// The texts of operation Op's labels on Id, or on the CPF-or-CNPJ kind, in
// their order.
template <class Id, operation Op>
constexpr std::span<const std::string_view> label_texts_of() noexcept {
    if constexpr (Op == operation::findings)
        return finding_texts;
    else if constexpr (is_either<Id>)
        return either_reason_texts;
    else
        return reason_labels<Id>;
}

// Whether an operation takes pad zeros (every one but the findings, which
// name the lost zeros).
constexpr bool pads(operation op) noexcept { return op != operation::findings; }

// DAKVOLM_MASKS lists exactly the identifiers with a mask.
#define DAKVOLM_MASK_LISTED(op, verb, sql, id) +(masks<id##_id> ? 1 : 100)
#define DAKVOLM_MASKED_ROW(id) +(masks<id##_id> ? 1 : 0)
static_assert(0 DAKVOLM_MASKS(DAKVOLM_MASK_LISTED) == 0 DAKVOLM_IDENTIFIERS(DAKVOLM_MASKED_ROW),
              "DAKVOLM_MASKS lists the identifiers with a mask");
#undef DAKVOLM_MASK_LISTED
#undef DAKVOLM_MASKED_ROW

}  // namespace dakvolm
