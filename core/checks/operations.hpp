// The table of operations: what every engine offers for each identifier of
// the table of identifiers. Each engine gives each operation its code
// (check_body or explain_body, kernels.hpp) and its types.
//
// An operation is one row of DAKVOLM_OPERATIONS, row(operation, verb, SQL
// verb): the columns module offers it as <verb>_<identifier>_vorn, DuckDB
// and PostgreSQL as <SQL verb>_<identifier>.
#pragma once

#include "identifiers.hpp"

namespace dakvolm {

#define DAKVOLM_OPERATIONS(row, ...)                    \
    row(check, validate, valid __VA_OPT__(, ) __VA_ARGS__) \
    row(explain, explain, explain __VA_OPT__(, ) __VA_ARGS__)

// Every operation of every identifier: row(operation, verb, SQL verb, identifier).
#define DAKVOLM_EACH_OPERATION_OF(id, row) DAKVOLM_OPERATIONS(row, id)
#define DAKVOLM_EVERY_OPERATION(row) DAKVOLM_IDENTIFIERS(DAKVOLM_EACH_OPERATION_OF, row)

enum class operation {
#define DAKVOLM_OPERATION_NAME(op, verb, sql) op,
    DAKVOLM_OPERATIONS(DAKVOLM_OPERATION_NAME)
#undef DAKVOLM_OPERATION_NAME
};

}  // namespace dakvolm
