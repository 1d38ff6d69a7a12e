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

// Builds the wording of errors and notes as message_text values; it checks no columns itself and
// keeps no state between calls. For an Arrow column of the wrong type, not_strings_message joins a
// fixed opening, a description from values_of and a hint from advice, the last two both looked up
// with arrow::name_type. For a numpy array, the hint is chosen by the dtype's kind character
// instead. The other functions put the index, name, row or error code they are given into a fixed
// sentence, so they rely on the caller having found the fault.
message_text not_a_column_message(PyObject* object) {
    const message_text got = concat("expected a column: an object with __arrow_c_array__ or __arrow_c_stream__, "
                                    "a numpy array of str, or a sequence of str and None; got ",
                                    type_name_of(object));
    // One text is no column: its check is dakvolm's.
    if (PyUnicode_Check(object)) return concat(got, " (for one text, use dakvolm's function of the same name)");
    return got;
}

namespace {

// Ends in "got ", so whatever is appended must be a noun phrase such as "a column of int64".
constexpr std::string_view expected_strings =
    "expected a column of strings (Arrow utf8, large_utf8 or utf8_view, or a dictionary of them); got ";

// "a column of float64", or the format itself where it names no type.
message_text values_of(std::string_view container, const char* format) {
    // Tested first, since the fallback below shows the format's own characters and has none to
    // show for NULL.
    if (format == nullptr) return concat(container, " with no format");
    const arrow::type_name type = arrow::name_type(format);
    // An empty name is how name_type says that its table lacks the format. The format is then
    // quoted, so that the caller still sees what the producer sent.
    if (type.name.empty()) return concat(container, " of Arrow format '", arrow::foreign_text(format), "'");
    return concat(container, " of ", type.name);
}

// The hint brings its own leading ": " or ", " and is empty where there is none, so it can be
// appended to any description without further punctuation.
std::string_view advice(const char* format) {
    switch (arrow::name_type(format).kind) {
        case arrow::type_kind::number:
            return ": numbers lose the leading zeros of an identifier, so read the column as text "
                   "(in pandas, dtype=str)";
        case arrow::type_kind::record:
            return ", which is what a whole table or data frame gives: pass one of its columns";
        case arrow::type_kind::other:
            break;
    }
    return "";
}

}  // namespace

// In a dictionary-encoded column the schema's own format is that of the indices, and the values'
// format is in schema.dictionary. With format "i" and a dictionary of format "g", the text says "a
// dictionary of float64" and gives the hint for numbers; reading schema.format there would name
// the int32 indices.
message_text not_strings_message(const ArrowSchema& schema) {
    if (schema.dictionary != nullptr) {
        const char* values = schema.dictionary->format;
        return concat(expected_strings, values_of("a dictionary", values), advice(values));
    }
    return concat(expected_strings, values_of("a column", schema.format), advice(schema.format));
}

message_text released_schema_message() {
    return message_text("the column's Arrow stream gave a schema that was already released");
}

message_text element_type_message(Py_ssize_t index, PyObject* element) {
    return concat("element ", decimal(index), " of the column is ", type_name_of(element), ", expected str or None");
}

message_text element_note(Py_ssize_t index) { return concat("while processing element ", decimal(index)); }

// An index has one entry per dimension of the array. {7} reads "element 7", as for a flat column,
// {1, 2} reads "element (1, 2)", and the empty index of a zero-dimensional array reads "element
// ()".
message_text element_note(std::span<const Py_ssize_t> index) {
    if (index.size() == 1) return element_note(index[0]);
    message_text where = "(";
    // The separator goes before each entry but the first, so no trailing comma has to be removed.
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

message_text unsigned_extensions_note() {
    return "dakvolm's extension is not signed by DuckDB: open the connection with "
           "duckdb.connect(config={\"allow_unsigned_extensions\": True}) to load it";
}

message_text damaged_duckdb_extension_message(PyObject* path) {
    return concat("dakvolm's DuckDB extension ", display_text(path),
                  " is not the file dakvolm was built with (it differs from its SHA-256 at build time: damaged or "
                  "replaced), so it was not loaded: reinstall dakvolm");
}

// `kind` is numpy's one-character dtype.kind and picks only the hint; the type shown comes from
// `dtype` itself. The two must therefore describe the same array.
message_text numpy_dtype_message(PyObject* dtype, char kind) {
    std::string_view advice;
    // Kinds i, u, f and c are signed, unsigned, floating and complex numbers, S is byte strings,
    // and V is void, the kind of a structured dtype. Another kind, such as b for bool, leaves the
    // hint empty.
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
    // Eight digits hold the largest uint32_t, FFFFFFFF, so to_chars cannot run out of room and its
    // error code needs no test.
    char digits[8];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), code_point, 16).ptr;
    // to_chars writes hexadecimal in lower case, while code points are written in upper case. The
    // digits 0 to 9 sort before 'a' and pass unchanged: 0x11000a becomes "11000a", then "11000A".
    std::transform(std::begin(digits), end, std::begin(digits), [](char c) { return c >= 'a' ? c - 'a' + 'A' : c; });
    // to_chars adds no terminating NUL, so the text is bounded by `end` and not read as a C
    // string.
    return concat("the numpy array holds U+", std::string_view(digits, end), ", past the last code point, U+10FFFF");
}

// A lone surrogate or a number past U+10FFFF has no UTF-8 form, so this text reports two readings
// of one element that contradict each other.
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
    // Python allows a capsule whose name is NULL, so that case gets a wording without quotes
    // around a name.
    if (name == nullptr) return concat(method, " returned a capsule with no name, expected '", expected, "'");
    return concat(method, " returned a capsule named '", arrow::foreign_text(name), "', expected '", expected, "'");
}

// A consumer that moves a structure out leaves its release callback NULL, as the constructor of
// arrow::imported does. Offering the same capsule a second time can therefore lead here.
message_text released_capsule_message(std::string_view name) {
    return concat("the capsule '", name, "' holds an Arrow structure that was already released");
}

// verdict.row is shown only where is_row_fault says that the fault belongs to a row; for other
// faults the text stops after the meaning. The empty message_text gives both branches of that
// choice one type.
message_text malformed_array_message(arrow::verdict verdict, std::int64_t chunk, bool dictionary) {
    return concat("malformed Arrow array: ", dictionary ? "the dictionary of " : "", "chunk ", decimal(chunk),
                  " has ", arrow::meaning(verdict.what),
                  arrow::is_row_fault(verdict.what) ? concat(" at row ", decimal(verdict.row)) : message_text());
}

message_text stream_failure_message(int code, const char* last_error) {
    // A stream may fail without a text of its own: get_last_error may return NULL, as stream_error
    // in core/arrow/answers.cpp does. The code is then all there is to report.
    if (last_error == nullptr) return concat("the column's Arrow stream failed with error ", decimal(code), ": (no message)");
    return concat("the column's Arrow stream failed with error ", decimal(code), ": ", arrow::foreign_text(last_error));
}

// The row count is given because the memory asked for grows with it. answer_chunk::allocate
// returns NULL when a buffer cannot be had, and also for more than 2^56 rows.
message_text answers_allocation_message(std::int64_t rows) {
    return concat("cannot allocate the answers for ", decimal(rows), " rows");
}

}  // namespace dakvolm::columns
