// The DuckDB extension: valid_<identifier>(VARCHAR), and
// explain_<identifier>(VARCHAR) for the reasons, for each identifier of the
// table, as vectorised scalar functions, a whole DuckDB vector a call in DuckDB's own
// threads, through DuckDB's stable C extension interface.
#include <cstdint>
#include <cstring>

#include "checks/kernels.hpp"
#include "checks/levels.hpp"
#include "checks/operations.hpp"

// The C interface's version, DUCKDB_EXTENSION_API_VERSION_MAJOR and the
// rest, comes from the build, which writes it into the footer too.
#define DUCKDB_EXTENSION_NAME dakvolm
#include "duckdb_extension.h"
#include "strings.hpp"

// The table of DuckDB's functions, filled in at load (the entry point below
// defines it).
DUCKDB_EXTENSION_EXTERN

namespace {

using dakvolm::explain_function;
using dakvolm::duckdb::text_of;

// A vector's rows checked at level L through the bulk entry.
template <class Id>
struct vector_body {
    using signature = void(const duckdb_string_t*, const std::uint64_t*, idx_t, bool*) noexcept;
    template <dakvolm::level L>
    static void run(const duckdb_string_t* strings, const std::uint64_t* present, idx_t rows, bool* out) noexcept {
        dakvolm::duckdb::string_rows texts(strings, present, rows);
        dakvolm::duckdb::boolean_answers answers(out);
        dakvolm::answer_rows<L, Id>(texts, 0, static_cast<std::int64_t>(rows), answers);
    }
};


// The input's validity copied into the output's, where it has one: a
// missing row's answer is missing. Gives the input's validity.
const std::uint64_t* copy_validity(duckdb_vector texts, duckdb_vector output, idx_t rows) {
    const std::uint64_t* present = duckdb_vector_get_validity(texts);
    if (present == nullptr) return nullptr;
    duckdb_vector_ensure_validity_writable(output);
    std::memcpy(duckdb_vector_get_validity(output), present, (rows + 63) / 64 * sizeof(std::uint64_t));
    return present;
}

// The answers for one vector through the bulk entry. DuckDB hands a scalar
// function flat vectors.
template <class Id>
void check_vector(duckdb_function_info, duckdb_data_chunk input, duckdb_vector output) {
    const idx_t rows = duckdb_data_chunk_get_size(input);
    duckdb_vector texts = duckdb_data_chunk_get_vector(input, 0);
    const auto* strings = static_cast<const duckdb_string_t*>(duckdb_vector_get_data(texts));
    dakvolm::at_best<vector_body<Id>>(strings, copy_validity(texts, output, rows), rows,
                                      static_cast<bool*>(duckdb_vector_get_data(output)));
}

// The reasons for one vector, a row at a time: each a reason's index in the
// ENUM of the reasons, one byte.
template <class Id>
void explain_vector(duckdb_function_info, duckdb_data_chunk input, duckdb_vector output) {
    const explain_function explain = dakvolm::at_best<dakvolm::explain_body<Id>>;
    const idx_t rows = duckdb_data_chunk_get_size(input);
    duckdb_vector texts = duckdb_data_chunk_get_vector(input, 0);
    const auto* strings = static_cast<const duckdb_string_t*>(duckdb_vector_get_data(texts));
    const std::uint64_t* present = copy_validity(texts, output, rows);
    auto* reasons = static_cast<std::uint8_t*>(duckdb_vector_get_data(output));
    for (idx_t i = 0; i < rows; ++i)
        reasons[i] = present == nullptr || (present[i / 64] >> (i % 64) & 1) != 0
                         ? static_cast<std::uint8_t>(explain(text_of(strings[i])))
                         : std::uint8_t{0};
}

// The reasons' texts as an ENUM, in their order: its values are the
// reasons' own bytes.
duckdb_logical_type reason_type() {
    const char* names[dakvolm::reason_count];
    for (std::size_t r = 0; r < dakvolm::reason_count; ++r) names[r] = dakvolm::reason_texts[r].data();
    return duckdb_create_enum_type(names, dakvolm::reason_count);
}

// Registers `name(VARCHAR) -> returns` (a type it destroys), NULL for NULL:
// the default handling of NULLs would pass them to the function, which
// answers them missing anyway.
bool register_function(duckdb_connection connection, const char* name, duckdb_logical_type returns,
                       duckdb_scalar_function_t rows) {
    duckdb_scalar_function function = duckdb_create_scalar_function();
    duckdb_scalar_function_set_name(function, name);
    duckdb_logical_type varchar = duckdb_create_logical_type(DUCKDB_TYPE_VARCHAR);
    duckdb_scalar_function_add_parameter(function, varchar);
    duckdb_scalar_function_set_return_type(function, returns);
    duckdb_destroy_logical_type(&varchar);
    duckdb_destroy_logical_type(&returns);
    duckdb_scalar_function_set_function(function, rows);
    const bool registered = duckdb_register_scalar_function(connection, function) == DuckDBSuccess;
    duckdb_destroy_scalar_function(&function);
    return registered;
}

// Each operation's answer type and its function of a vector.
template <dakvolm::operation Op>
struct sql_operation;

template <>
struct sql_operation<dakvolm::operation::check> {
    static duckdb_logical_type returns() { return duckdb_create_logical_type(DUCKDB_TYPE_BOOLEAN); }
    template <class Id>
    static constexpr duckdb_scalar_function_t rows = check_vector<Id>;
};

template <>
struct sql_operation<dakvolm::operation::explain> {
    static duckdb_logical_type returns() { return reason_type(); }
    template <class Id>
    static constexpr duckdb_scalar_function_t rows = explain_vector<Id>;
};

// Every operation of every identifier, <SQL verb>_<identifier>. Gives the
// error for the first that DuckDB refuses, or nullptr.
const char* register_all(duckdb_connection connection) {
    using dakvolm::operation;
#define DAKVOLM_REGISTER(op, verb, sql, id)                                                  \
    if (!register_function(connection, #sql "_" #id, sql_operation<operation::op>::returns(), \
                           sql_operation<operation::op>::rows<dakvolm::id##_id>))             \
        return "dakvolm: could not register " #sql "_" #id;
    DAKVOLM_EVERY_OPERATION(DAKVOLM_REGISTER)
#undef DAKVOLM_REGISTER
    return nullptr;
}

}  // namespace

DUCKDB_EXTENSION_ENTRYPOINT(duckdb_connection connection, duckdb_extension_info info,
                            struct duckdb_extension_access* access) {
    const char* error = register_all(connection);
    if (error == nullptr) return true;
    access->set_error(info, error);
    return false;
}
