// Every text dakvolm_columns shows a caller. A producer's own texts (capsule
// names, formats, error messages) are shown through arrow::foreign_text:
// any bytes, cut short, never a message that fails to become a str.
#include "messages.hpp"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "arrow/column_type.hpp"
#include "arrow/foreign_text.hpp"

namespace dakvolm::columns {

// The refusal is built first and given back as it stands unless the object is a str. Only then is
// a hint added, since a lone text is the one wrong argument with a direct remedy. With has_scalar
// false and function "f", the hint ends in "f([text])[0]": a list of one text in, its single
// answer out.
message_text not_a_column_message(PyObject* object, std::string_view function, bool has_scalar) {
    const message_text got = concat("expected a column: an object with __arrow_c_array__ or __arrow_c_stream__, "
                                    "a numpy array of str, or a sequence of str and None; got ",
                                    type_name_of(object));
    if (!PyUnicode_Check(object)) return got;
    // One text is no column: its check is dakvolm's; its reason, a list's.
    if (has_scalar) return concat(got, " (for one text, use dakvolm's function of the same name)");
    return concat(got, " (for one text, pass a list of it: ", function, "([text])[0])");
}

namespace {

// Ends in "; got ", so whatever is joined to it has to be a noun phrase such as "a column of
// float64" or "a table of 3 columns (...)".
constexpr std::string_view expected_strings =
    "expected a column of strings (Arrow utf8, large_utf8 or utf8_view, or a dictionary of them); got ";

// "a column of float64", or the format itself where it names no type.
message_text values_of(std::string_view container, const char* format) {
    if (format == nullptr) return concat(container, " with no format");
    const arrow::type_name type = arrow::name_type(format);
    // An empty name means name_type does not know the format. The producer's own format string is
    // quoted instead, through foreign_text because its bytes can be anything.
    if (type.name.empty()) return concat(container, " of Arrow format '", arrow::foreign_text(format), "'");
    return concat(container, " of ", type.name);
}

// How a user of `from` reads a column as text.
std::string_view as_text_in(library from) {
    // Each library is listed and there is no default, so a compiler that warns about unhandled
    // enumerators points here when one is added. The empty text for numpy and other leaves the
    // caller's sentence complete without a parenthesis.
    switch (from) {
        case library::pandas:
            return " (in pandas, dtype=str)";
        case library::polars:
            return " (in polars, schema_overrides={name: pl.String} when reading, or infer_schema=False)";
        case library::pyarrow:
            return " (in pyarrow, pyarrow.csv.ConvertOptions(column_types={name: pyarrow.string()}))";
        case library::duckdb:
            return " (in DuckDB, read_csv(..., types={name: 'VARCHAR'}) or all_varchar = true)";
        case library::numpy:
        case library::other:
            break;
    }
    return "";
}

// The tail of a refusal, with its own leading ":" or ",", and empty when there is nothing to
// suggest, so callers join it without a test. A number column from pandas gets ": numbers lose the
// leading zeros of an identifier, so read the column as text (in pandas, dtype=str)".
message_text advice(const char* format, library from) {
    switch (arrow::name_type(format).kind) {
        case arrow::type_kind::number:
            return concat(": numbers lose the leading zeros of an identifier, so read the column as text",
                          as_text_in(from));
        case arrow::type_kind::record:
            return message_text(", which is what a whole table or data frame gives: pass one of its columns");
        case arrow::type_kind::other:
            break;
    }
    return message_text();
}

// "a table of 3 columns (cpf, nome, n)"; one of one column is named with its type.
message_text table_of(const ArrowSchema& schema, library from) {
    // Has to come before anything that indexes children: a negative count, or a positive one with
    // no array behind it, leaves no child that can be read. Such a schema is described by its own
    // format, as a plain column would be.
    if (schema.n_children < 0 || (schema.n_children > 0 && schema.children == nullptr))
        return concat(values_of("a column", schema.format), advice(schema.format, from));
    // A single child that is null cannot be described by type, so it falls through to the list of
    // names below and appears there with an empty name.
    if (schema.n_children == 1 && schema.children[0] != nullptr) {
        const ArrowSchema& column = *schema.children[0];
        const char* name = column.name == nullptr ? "" : column.name;
        return concat("a table whose one column, ", arrow::foreign_text(name), ", is ",
                      values_of("a column", column.format), advice(column.format, from));
    }
    message_text names;
    // Keeps the message short for a wide table. With 10 columns, the first 8 names are shown, then
    // ", ...", while the count still says 10.
    constexpr std::int64_t shown = 8;
    for (std::int64_t i = 0; i < schema.n_children && i < shown; ++i) {
        // A child or a name that is null is shown as an empty name, not skipped, so the names that
        // follow keep their places in the list.
        const ArrowSchema* column = schema.children[i];
        const char* name = column == nullptr || column->name == nullptr ? "" : column->name;
        names += concat(i == 0 ? "" : ", ", arrow::foreign_text(name));
    }
    if (schema.n_children > shown) names += ", ...";
    return concat("a table of ", decimal(schema.n_children), " columns (", names,
                  "): pass one of its columns, or a table of that column alone");
}

}  // namespace

message_text not_strings_message(const ArrowSchema& schema, library from) {
    // Looked at before the schema's own format, which in a dictionary-encoded Arrow column is that
    // of the indices. Without this step a dictionary of floats with int32 indices would be
    // reported as a column of int32.
    if (schema.dictionary != nullptr) {
        const char* values = schema.dictionary->format;
        return concat(expected_strings, values_of("a dictionary", values), advice(values, from));
    }
    if (arrow::name_type(schema.format).kind == arrow::type_kind::record)
        return concat(expected_strings, table_of(schema, from));
    return concat(expected_strings, values_of("a column", schema.format), advice(schema.format, from));
}

message_text missing_table_rows_message() {
    return concat(expected_strings, "a table of one column with rows missing as a whole: pass its column");
}

// Takes no function name, so the query it suggests is the same whichever function was called.
message_text lazy_frame_message() {
    return "a polars LazyFrame is a query, not a column: collect it first (frame.collect()[\"cpf\"]), or check "
           "the column inside the query, pl.col(\"cpf\").map_batches(dakvolm_columns.validate_cpf_vorn, "
           "return_dtype=pl.Boolean, is_elementwise=True)";
}

message_text released_schema_message() {
    return message_text("the column's Arrow stream gave a schema that was already released");
}

// The position counts from 0, as foreign_element's loop does: the third element is "element 2".
message_text element_type_message(Py_ssize_t index, PyObject* element) {
    return concat("element ", decimal(index), " of the column is ", type_name_of(element), ", expected str or None");
}

message_text element_note(Py_ssize_t index) { return concat("while processing element ", decimal(index)); }

// One dimension reads just as a list's position does, "element 4". Several are written like a
// Python index tuple, "element (1, 2)", and an index of no dimensions gives "()".
message_text element_note(std::span<const Py_ssize_t> index) {
    if (index.size() == 1) return element_note(index[0]);
    message_text where = "(";
    for (std::size_t d = 0; d < index.size(); ++d) where += concat(d == 0 ? "" : ", ", decimal(index[d]));
    return concat("while processing element ", where, ")");
}

message_text pandas_needs_pyarrow_note() {
    return "dakvolm_columns reads a pandas Series through pyarrow: pip install pyarrow, or install dakvolm with "
           "its pandas extra, dakvolm[pandas]";
}

message_text no_duckdb_extension_message(PyObject* path) {
    return concat("this install of dakvolm has no DuckDB extension (", display_text(path),
                  " is missing): it was built with DAKVOLM_DUCKDB=OFF");
}

// `what` comes from other_than_file and carries its own article, as in "is a folder, not the file
// dakvolm was built with".
message_text duckdb_extension_not_a_file_message(PyObject* path, std::string_view what) {
    return concat("dakvolm's DuckDB extension ", display_text(path), " is ", what,
                  ", not the file dakvolm was built with, so it was not loaded: reinstall dakvolm");
}

message_text unsigned_extensions_note() {
    return "dakvolm's extension is not signed by DuckDB: open the connection with "
           "duckdb.connect(config={\"allow_unsigned_extensions\": True}) to load it";
}

// check_built_file gives this text both for a wrong size and for a wrong digest, which is why it
// names the two together.
message_text damaged_duckdb_extension_message(PyObject* path) {
    return concat("dakvolm's DuckDB extension ", display_text(path),
                  " is not the file dakvolm was built with (it differs from its size or SHA-256 at build time: damaged "
                  "or replaced), so it was not loaded: reinstall dakvolm");
}

message_text numpy_dtype_message(PyObject* dtype, char kind) {
    // Hides the function advice() above, which chooses by Arrow format and library; here the
    // choice is by numpy's one-letter dtype kind. It views string literals, so it stays valid
    // until the concat below. Kinds without a case, such as 'b' or 'M', leave it empty.
    std::string_view advice;
    switch (kind) {
        case 'i':
        case 'u':
        case 'f':
        case 'c':
            advice = ": numbers lose the leading zeros of an identifier, so read the column as text (in numpy, dtype=str)";
            break;
        case 'S':
            advice = ": bytes are not text, so decode them first (numpy.strings.decode(array))";
            break;
        case 'V':
            advice = ", which is what a structured array gives: pass one of its fields";
            break;
        default:
            break;
    }
    return concat("expected a numpy array of str (dtype \"<U\" or StringDType); got a numpy array of ",
                  display_text(dtype), advice);
}

message_text masked_array_message() {
    return "numpy masked arrays are not read, since a masked element would be read by the value it hides: pass "
           "the column through Arrow instead (from DuckDB, relation.arrow() or relation.pl() rather than "
           "fetchnumpy()), or as a list, array.tolist(), where a masked element is None";
}

message_text numpy_version_note() { return "dakvolm_columns reads numpy arrays with numpy 2.0 or later"; }

message_text unreadable_string_message() { return "numpy could not read a string of the array (is it corrupted?)"; }

message_text past_unicode_message(std::uint32_t code_point) {
    // Eight hexadecimal digits hold any 32-bit value, up to FFFFFFFF, so to_chars cannot run out
    // of room. It writes no terminator, so the text is bounded by `end`.
    char digits[8];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), code_point, 16).ptr;
    // to_chars gives lowercase letters, and code points are customarily written in capitals. In
    // ASCII the digits sort before 'a', so only letters change: 0x11abcd becomes "11ABCD".
    std::transform(std::begin(digits), end, std::begin(digits), [](char c) { return c >= 'a' ? c - 'a' + 'A' : c; });
    return concat("the numpy array holds U+", std::string_view(digits, end), ", past the last code point, U+10FFFF");
}

message_text reread_code_point_message() {
    return "a numpy element whose code points were refused made a str that has a UTF-8 form";
}

message_text capsule_tuple_message(PyObject* result) {
    return concat("__arrow_c_array__ returned ", type_name_of(result), ", expected a tuple of two capsules");
}

message_text not_a_capsule_message(std::string_view method, PyObject* object) {
    return concat(method, " returned ", type_name_of(object), " where a capsule was expected");
}

message_text capsule_name_message(std::string_view method, const char* name, std::string_view expected) {
    // A capsule may have a null name, which is not the same as an empty one, so it gets its own
    // wording and no quotes.
    if (name == nullptr) return concat(method, " returned a capsule with no name, expected '", expected, "'");
    return concat(method, " returned a capsule named '", arrow::foreign_text(name), "', expected '", expected, "'");
}

message_text released_capsule_message(std::string_view name) {
    return concat("the capsule '", name, "' holds an Arrow structure that was already released");
}

// The row is added only for faults that is_row_fault says belong to one; for the others
// verdict.row is not shown. A row fault at row 5 in the dictionary of chunk 2 reads "the
// dictionary of chunk 2 has ... at row 5". The empty message_text gives both branches of the
// conditional the same type.
message_text malformed_array_message(arrow::verdict verdict, std::int64_t chunk, bool dictionary) {
    return concat("malformed Arrow array: ", dictionary ? "the dictionary of " : "", "chunk ", decimal(chunk),
                  " has ", arrow::meaning(verdict.what),
                  arrow::is_row_fault(verdict.what) ? concat(" at row ", decimal(verdict.row)) : message_text());
}

message_text stream_failure_message(int code, const char* last_error) {
    // An Arrow stream may have no description for its last error and give null, so the error code
    // is shown either way.
    if (last_error == nullptr) return concat("the column's Arrow stream failed with error ", decimal(code), ": (no message)");
    return concat("the column's Arrow stream failed with error ", decimal(code), ": ", arrow::foreign_text(last_error));
}

message_text unwritten_reasons_message() { return message_text("out of memory for the answers' strings"); }

// `expected` follows "must be a", so it has to be a noun that takes "a", such as "bool".
message_text option_type_message(std::string_view option, PyObject* value, std::string_view expected) {
    return concat(option, " must be a ", expected, ", not ", type_name_of(value));
}

message_text negative_count_message(std::string_view function_name) {
    return concat(function_name, "(): n must be 0 or more");
}

// `most` is cast to a signed type for decimal, so it has to fit in a long long. A count of 11
// against 10 reads "n is 11, more than the 10 distinct valid ...".
message_text too_many_message(std::string_view function_name, Py_ssize_t count, std::string_view title,
                              unsigned long long most) {
    return concat(function_name, "(): n is ", decimal(count), ", more than the ",
                  decimal(static_cast<long long>(most)), " distinct valid ", title, " numbers it generates");
}

message_text answers_allocation_message(std::int64_t rows) {
    return concat("cannot allocate the answers for ", decimal(rows), " rows");
}

}  // namespace dakvolm::columns
