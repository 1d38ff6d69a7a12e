// The PostgreSQL extension: valid_cpf(text) and valid_cnpj(text), and
// explain_cpf(text) and explain_cnpj(text) for the reasons, as C functions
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
#include "checks/levels.hpp"
#include "checks/reason.hpp"

extern "C" {
#include "postgres.h"

#include "fmgr.h"
#include "utils/builtins.h"
}

namespace {

using dakvolm::check_function;
using dakvolm::explain_function;

// Chosen once, when the server loads the library.
const check_function cpf_check = dakvolm::check_for<dakvolm::cpf_id>(dakvolm::best_level());
const check_function cnpj_check = dakvolm::check_for<dakvolm::cnpj_id>(dakvolm::best_level());
const explain_function cpf_explain = dakvolm::explain_for<dakvolm::cpf_id>(dakvolm::best_level());
const explain_function cnpj_explain = dakvolm::explain_for<dakvolm::cnpj_id>(dakvolm::best_level());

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

}  // namespace

extern "C" {

PG_MODULE_MAGIC;

PG_FUNCTION_INFO_V1(valid_cpf);
PG_FUNCTION_INFO_V1(valid_cnpj);
PG_FUNCTION_INFO_V1(explain_cpf);
PG_FUNCTION_INFO_V1(explain_cnpj);

Datum valid_cpf(PG_FUNCTION_ARGS) { PG_RETURN_BOOL(cpf_check(text_argument(fcinfo))); }

Datum valid_cnpj(PG_FUNCTION_ARGS) { PG_RETURN_BOOL(cnpj_check(text_argument(fcinfo))); }

Datum explain_cpf(PG_FUNCTION_ARGS) { return reason_text(cpf_explain(text_argument(fcinfo))); }

Datum explain_cnpj(PG_FUNCTION_ARGS) { return reason_text(cnpj_explain(text_argument(fcinfo))); }

}
