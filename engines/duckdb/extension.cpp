// The DuckDB extension: every operation of the table of operations on each
// identifier and on the CPF-or-CNPJ kind, <SQL verb>_<identifier>(VARCHAR)
// and, with pad zeros, (VARCHAR, BOOLEAN), as vectorised scalar functions,
// a whole DuckDB vector a call in DuckDB's own threads, through DuckDB's
// stable C extension interface.
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>

#include "checks/cleaners.hpp"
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

using dakvolm::check_function;
using dakvolm::clean_function;
using dakvolm::label_function;
using dakvolm::text_view;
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

// A vector's rows one at a time, with the pad zeros of each from the second
// column where there is one; a row missing in either is missing, and is
// neither read nor answered.
class vector_rows {
public:
    vector_rows(duckdb_data_chunk input, duckdb_vector output) : output_(output) {
        rows_ = duckdb_data_chunk_get_size(input);
        duckdb_vector texts = duckdb_data_chunk_get_vector(input, 0);
        strings_ = static_cast<const duckdb_string_t*>(duckdb_vector_get_data(texts));
        present_ = duckdb_vector_get_validity(texts);
        if (duckdb_data_chunk_get_column_count(input) > 1) {
            duckdb_vector pads = duckdb_data_chunk_get_vector(input, 1);
            pads_ = static_cast<const bool*>(duckdb_vector_get_data(pads));
            pads_present_ = duckdb_vector_get_validity(pads);
        }
        if (present_ != nullptr || pads_present_ != nullptr) {
            duckdb_vector_ensure_validity_writable(output);
            answered_ = duckdb_vector_get_validity(output);
        }
    }

    idx_t rows() const noexcept { return rows_; }
    bool pads(idx_t i) const noexcept { return pads_ != nullptr && pads_[i]; }
    text_view text(idx_t i) const noexcept { return text_of(strings_[i]); }

    // Whether row i is present; a row that is not is marked missing.
    bool present(idx_t i) const noexcept {
        const bool here = holds(present_, i) && holds(pads_present_, i);
        if (!here) missing(i);
        return here;
    }
    void missing(idx_t i) const noexcept { duckdb_validity_set_row_invalid(answered_, i); }
    duckdb_vector output() const noexcept { return output_; }

private:
    static bool holds(const std::uint64_t* validity, idx_t i) noexcept {
        return validity == nullptr || (validity[i / 64] >> (i % 64) & 1) != 0;
    }

    duckdb_vector output_;
    idx_t rows_ = 0;
    const duckdb_string_t* strings_ = nullptr;
    const std::uint64_t* present_ = nullptr;
    const bool* pads_ = nullptr;
    const std::uint64_t* pads_present_ = nullptr;
    std::uint64_t* answered_ = nullptr;
};

// The check with pad zeros, or of the CPF-or-CNPJ kind: a row at a time.
template <class Id>
void padded_check_vector(duckdb_function_info, duckdb_data_chunk input, duckdb_vector output) {
    const vector_rows rows(input, output);
    const check_function plain = dakvolm::text_function_of<Id, dakvolm::operation::check>(false);
    const check_function padded = dakvolm::text_function_of<Id, dakvolm::operation::check>(true);
    auto* answers = static_cast<bool*>(duckdb_vector_get_data(output));
    for (idx_t i = 0; i < rows.rows(); ++i)
        answers[i] = rows.present(i) && (rows.pads(i) ? padded : plain)(rows.text(i));
}

// Labels of operation Op (reasons, findings), each its index in the ENUM of
// their texts, one byte.
template <class Id, dakvolm::operation Op>
void label_vector(duckdb_function_info, duckdb_data_chunk input, duckdb_vector output) {
    const vector_rows rows(input, output);
    const label_function plain = dakvolm::text_function_of<Id, Op>(false);
    const label_function padded = dakvolm::text_function_of<Id, Op>(true);
    auto* labels = static_cast<std::uint8_t*>(duckdb_vector_get_data(output));
    for (idx_t i = 0; i < rows.rows(); ++i)
        labels[i] = rows.present(i) ? (rows.pads(i) ? padded : plain)(rows.text(i)) : std::uint8_t{0};
}

// The longest text a DuckDB string holds in itself.
constexpr std::size_t inlined_limit = sizeof(duckdb_string_t{}.value.inlined.inlined);

// A valid row's form, VARCHAR; NULL for any other row.
template <class Id, dakvolm::operation Op>
void clean_vector(duckdb_function_info, duckdb_data_chunk input, duckdb_vector output) {
    vector_rows rows(input, output);
    const clean_function plain = dakvolm::text_function_of<Id, Op>(false);
    const clean_function padded = dakvolm::text_function_of<Id, Op>(true);
    bool writable = false;
    char form[dakvolm::form_limit];
    auto* strings = static_cast<duckdb_string_t*>(duckdb_vector_get_data(output));
    for (idx_t i = 0; i < rows.rows(); ++i) {
        if (!rows.present(i)) continue;
        const std::size_t size = (rows.pads(i) ? padded : plain)(rows.text(i), form);
        if (size != 0 && size <= inlined_limit) {
            // A text this short lives in the string itself, its unused bytes
            // zero (DuckDB compares the whole string): no call to place it.
            duckdb_string_t& placed = strings[i];
            placed = duckdb_string_t{};
            placed.value.inlined.length = static_cast<std::uint32_t>(size);
            std::memcpy(placed.value.inlined.inlined, form, size);
            continue;
        }
        if (size != 0) {
            duckdb_vector_assign_string_element_len(output, i, form, size);
            continue;
        }
        if (!writable) {
            duckdb_vector_ensure_validity_writable(output);
            writable = true;
        }
        duckdb_validity_set_row_invalid(duckdb_vector_get_validity(output), i);
    }
}

// Labels' texts as an ENUM, in their order: its values are the labels' own
// bytes.
duckdb_logical_type enum_of(std::span<const std::string_view> texts) {
    std::array<const char*, 16> names{};
    for (std::size_t r = 0; r < texts.size(); ++r) names.at(r) = texts[r].data();
    return duckdb_create_enum_type(names.data(), texts.size());
}

// Adds `name(VARCHAR[, BOOLEAN]) -> returns` (a type it destroys) to `set`,
// NULL for NULL: the default handling of NULLs would pass them to the
// function, which answers them missing anyway.
bool add_function(duckdb_scalar_function_set set, const char* name, bool pads, duckdb_logical_type returns,
                  duckdb_scalar_function_t rows) {
    duckdb_scalar_function function = duckdb_create_scalar_function();
    duckdb_scalar_function_set_name(function, name);
    duckdb_logical_type varchar = duckdb_create_logical_type(DUCKDB_TYPE_VARCHAR);
    duckdb_scalar_function_add_parameter(function, varchar);
    duckdb_destroy_logical_type(&varchar);
    if (pads) {
        duckdb_logical_type boolean = duckdb_create_logical_type(DUCKDB_TYPE_BOOLEAN);
        duckdb_scalar_function_add_parameter(function, boolean);
        duckdb_destroy_logical_type(&boolean);
    }
    duckdb_scalar_function_set_return_type(function, returns);
    duckdb_destroy_logical_type(&returns);
    duckdb_scalar_function_set_function(function, rows);
    const bool added = duckdb_add_scalar_function_to_set(set, function) == DuckDBSuccess;
    duckdb_destroy_scalar_function(&function);
    return added;
}

// Each operation's answer type and its functions of a vector: without and
// with the pad zeros argument.
template <dakvolm::operation Op, class Id>
struct sql_operation {
    static duckdb_logical_type returns() {
        if constexpr (Op == dakvolm::operation::check)
            return duckdb_create_logical_type(DUCKDB_TYPE_BOOLEAN);
        else if constexpr (dakvolm::writes_label(Op))
            return enum_of(dakvolm::label_texts_of<Id, Op>());
        else
            return duckdb_create_logical_type(DUCKDB_TYPE_VARCHAR);
    }
    static constexpr duckdb_scalar_function_t rows(bool pads) {
        if constexpr (Op == dakvolm::operation::check && dakvolm::is_either<Id>)
            return padded_check_vector<Id>;
        else if constexpr (Op == dakvolm::operation::check)
            return pads ? padded_check_vector<Id> : check_vector<Id>;
        else if constexpr (dakvolm::writes_label(Op))
            return label_vector<Id, Op>;
        else
            return clean_vector<Id, Op>;
    }
};

// `name`, with the pad zeros argument where Op takes it.
template <dakvolm::operation Op, class Id>
bool register_operation(duckdb_connection connection, const char* name) {
    using sql = sql_operation<Op, Id>;
    duckdb_scalar_function_set set = duckdb_create_scalar_function_set(name);
    bool registered = add_function(set, name, false, sql::returns(), sql::rows(false));
    if (dakvolm::pads(Op)) registered = registered && add_function(set, name, true, sql::returns(), sql::rows(true));
    registered = registered && duckdb_register_scalar_function_set(connection, set) == DuckDBSuccess;
    duckdb_destroy_scalar_function_set(&set);
    return registered;
}

// Every operation offered, <SQL verb>_<identifier>. Gives the error for the
// first that DuckDB refuses, or nullptr.
const char* register_all(duckdb_connection connection) {
    using dakvolm::operation;
#define DAKVOLM_REGISTER(op, verb, sql, id)                                                  \
    if (!register_operation<operation::op, dakvolm::id##_id>(connection, #sql "_" #id)) \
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
