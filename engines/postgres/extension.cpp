// The PostgreSQL extension: every operation of the table of operations on
// each identifier and on the CPF-or-CNPJ kind, <SQL verb>_<identifier>(text)
// and, with pad zeros, (text, boolean) (its SQL script is made from the same
// tables), as C functions of PostgreSQL's version-1 calling convention,
// with this processor's best level's code.
//
// PostgreSQL raises its errors with longjmp, past any C++ frame between it
// and the matching setjmp. So these functions hold no object with a
// destructor, call PostgreSQL only outside the checks, and the checks call
// nothing of PostgreSQL's and are noexcept (the build has no exceptions at
// all): no error of either kind can cross a frame that would need unwinding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "checks/cleaners.hpp"
#include "checks/identifiers.hpp"
#include "checks/kernels.hpp"
#include "checks/operations.hpp"
#include "checks/reason.hpp"

extern "C" {
#include "postgres.h"

#include "fmgr.h"
#include "utils/builtins.h"
}

namespace {

// The argument's bytes where they lie: a value with a short header, or an
// uncompressed one in the row, is read in place; only one PostgreSQL keeps
// compressed or out of line is detoasted (a copy in the call's memory).
dakvolm::text_view text_argument(FunctionCallInfo fcinfo) {
    const varlena* value = PG_DETOAST_DATUM_PACKED(PG_GETARG_DATUM(0));
    return {VARDATA_ANY(value), static_cast<std::size_t>(VARSIZE_ANY_EXHDR(value))};
}

Datum text_datum(std::string_view text) {
    PG_RETURN_TEXT_P(cstring_to_text_with_len(text.data(), static_cast<int>(text.size())));
}

// Each operation's answer for the argument, with the code of the best
// level, chosen when the server loads the library; the second argument,
// where given, is pad zeros. A text answer is NULL for a text that is not
// valid.
template <dakvolm::operation Op, class Id>
Datum answer(FunctionCallInfo fcinfo) {
    const dakvolm::text_view text = text_argument(fcinfo);
    const bool pad = PG_NARGS() > 1 && PG_GETARG_BOOL(1);
    const auto answered = dakvolm::text_function_of<Id, Op>(pad);
    if constexpr (Op == dakvolm::operation::check) {
        PG_RETURN_BOOL(answered(text));
    } else if constexpr (dakvolm::writes_label(Op)) {
        return text_datum(dakvolm::label_texts_of<Id, Op>()[answered(text)]);
    } else {
        char form[dakvolm::form_limit];
        const std::size_t size = answered(text, form);
        if (size == 0) PG_RETURN_NULL();
        return text_datum(std::string_view(form, size));
    }
}

}  // namespace

extern "C" {

PG_MODULE_MAGIC;

// <SQL verb>_<identifier> for every operation offered, of one argument or two.
#define DAKVOLM_FUNCTION(op, verb, sql, id)        \
    PG_FUNCTION_INFO_V1(dakvolm_##sql##_##id);     \
    Datum dakvolm_##sql##_##id(PG_FUNCTION_ARGS) { return answer<dakvolm::operation::op, dakvolm::id##_id>(fcinfo); }
DAKVOLM_EVERY_OPERATION(DAKVOLM_FUNCTION)
#undef DAKVOLM_FUNCTION

}
