// The PostgreSQL extension: valid_<identifier>(text), and
// explain_<identifier>(text) for the reasons, for each identifier of the
// table (its SQL script is made from the same table), as C functions
// of PostgreSQL's version-1 calling convention, with this processor's best
// level's check.
//
// PostgreSQL raises its errors with longjmp, past any C++ frame between it
// and the matching setjmp. So these functions hold no object with a
// destructor, call PostgreSQL only outside the checks, and the checks call
// nothing of PostgreSQL's and are noexcept (the build has no exceptions at
// all): no error of either kind can cross a frame that would need unwinding.
#include <cstddef>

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

Datum reason_text(dakvolm::reason r) {
    const std::string_view text = dakvolm::text_of(r);
    PG_RETURN_TEXT_P(cstring_to_text_with_len(text.data(), static_cast<int>(text.size())));
}

// Each operation's answer for the argument, with the code of the best
// level, chosen when the server loads the library.
template <dakvolm::operation Op, class Id>
Datum answer(FunctionCallInfo fcinfo) {
    const dakvolm::text_view text = text_argument(fcinfo);
    if constexpr (Op == dakvolm::operation::check)
        PG_RETURN_BOOL(dakvolm::at_best<dakvolm::check_body<Id>>(text));
    else
        return reason_text(dakvolm::at_best<dakvolm::explain_body<Id>>(text));
}

}  // namespace

extern "C" {

PG_MODULE_MAGIC;

// <SQL verb>_<identifier> for every operation of every identifier.
#define DAKVOLM_FUNCTION(op, verb, sql, id)        \
    PG_FUNCTION_INFO_V1(dakvolm_##sql##_##id);     \
    Datum dakvolm_##sql##_##id(PG_FUNCTION_ARGS) { return answer<dakvolm::operation::op, dakvolm::id##_id>(fcinfo); }
DAKVOLM_EVERY_OPERATION(DAKVOLM_FUNCTION)
#undef DAKVOLM_FUNCTION

}
