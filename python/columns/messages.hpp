// Every text dakvolm_columns shows a caller: what a column may be, and what
// is wrong with one.
#pragma once

#include <Python.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "arrow/abi.hpp"
#include "arrow/scan.hpp"
#include "interpreter/messages.hpp"
#include "library.hpp"

namespace dakvolm::columns {

// `function`: the one called; `has_scalar`: dakvolm has one of its name.
message_text not_a_column_message(PyObject* object, std::string_view function, bool has_scalar);
// The type `schema` describes, in words, with what to do where that helps,
// as a user of `from` does it.
message_text not_strings_message(const ArrowSchema& schema, library from);
message_text missing_table_rows_message();
// Raised by answer_column as a TypeError once the Arrow and numpy readings are ruled out and
// before the sequence reading is tried.
message_text lazy_frame_message();
message_text released_schema_message();
message_text element_type_message(Py_ssize_t index, PyObject* element);
// Takes one flat position. The overload below takes one number a dimension, since a numpy column
// may have any shape.
message_text element_note(Py_ssize_t index);
// An element of a numpy array by its index, one number a dimension.
message_text element_note(std::span<const Py_ssize_t> index);
message_text numpy_version_note();
// A numpy array of another dtype than str, named `dtype` (its str) of numpy
// kind `kind` ('i', 'f', 'S', ...).
message_text numpy_dtype_message(PyObject* dtype, char kind);
message_text masked_array_message();
message_text pandas_needs_pyarrow_note();
message_text no_duckdb_extension_message(PyObject* path);
message_text unsigned_extensions_note();
message_text damaged_duckdb_extension_message(PyObject* path);
// A folder, a device, ... where the extension file should be.
message_text duckdb_extension_not_a_file_message(PyObject* path, std::string_view what);
message_text unreadable_string_message();
message_text reread_code_point_message();
// Unicode ends at U+10FFFF, but a 32-bit element of a numpy "<U" array can hold a larger number,
// so the argument is the raw value rather than a character.
message_text past_unicode_message(std::uint32_t code_point);
message_text capsule_tuple_message(PyObject* result);
message_text not_a_capsule_message(std::string_view method, PyObject* object);
// Python gives null as the name of a capsule that has none, and a string_view cannot be made from
// null; hence the plain pointer for the name found and a view for the one expected.
message_text capsule_name_message(std::string_view method, const char* name, std::string_view expected);
message_text released_capsule_message(std::string_view name);
// `dictionary`: the fault is in the dictionary of chunk `chunk`.
message_text malformed_array_message(arrow::verdict verdict, std::int64_t chunk, bool dictionary);
// In Arrow's C stream interface a failing callback returns an errno code, and the text that
// get_last_error gives beside it may be null.
message_text stream_failure_message(int code, const char* last_error);
message_text answers_allocation_message(std::int64_t rows);
message_text unwritten_reasons_message();

// "pad_zeros must be a bool, not 'str'".
message_text option_type_message(std::string_view option, PyObject* value, std::string_view expected);
// "generate_cpf_vorn(): n must be 0 or more".
message_text negative_count_message(std::string_view function_name);
// "generate_cpf_vorn(): n is 2000000000, more than the 999999990 distinct valid CPF numbers it generates".
message_text too_many_message(std::string_view function_name, Py_ssize_t count, std::string_view title,
                              unsigned long long most);

// help() for the module and its functions: what a column may be, what comes
// back for each, missing rows, errors.
inline constexpr const char* module_doc =
    "Whole columns checked and cleaned at once: dakvolm's two checks, and those of the other Brazilian "
    "identifiers (PIS/PASEP/NIT, voter's title, CNH, CNS, RENAVAM, certidão, CNJ), over Arrow arrays (pyarrow, polars, pandas, "
    "DuckDB, Spark, nanoarrow), numpy arrays of str and sequences of str, the reason each invalid row is invalid, "
    "each valid row's canonical, formatted or masked form, and what each row shows of how it was written.";

// The shared paragraphs are macros and not constants because adjacent string literals are joined
// by the compiler, which works with literals alone. This one ends in a blank line, so the
// paragraph that follows it in a pattern starts on its own. The check, explain, clean and findings
// patterns use it; those of generate and load_duckdb_extension take no column.
#define DAKVOLM_COLUMN_TAKEN                                                                                      \
    "`column` is one of:\n"                                                                                        \
    "- an Arrow column of strings (utf8, large_utf8, utf8_view, or a dictionary of them) from any library\n"      \
    "  that exports it through __arrow_c_array__ or __arrow_c_stream__;\n"                                         \
    "- a numpy array of str, dtype \"<U\" or StringDType, of any shape;\n"                                          \
    "- a sequence of str and None (a list, a tuple).\n"                                                            \
    "A table, data frame or query of exactly one column of strings is read as that column.\n\n"

// Holds the key {one_text}, so a pattern that ends with this paragraph must go through filled with
// a fill of that name, or the braces would show in help(). help_of gives it: "pass [text]" for
// most functions, the scalar function's name for a check that dakvolm has too.
#define DAKVOLM_COLUMN_ERRORS                                                                                       \
    "The interpreter lock is released while the rows of an Arrow column or a numpy array are read.\n\n"           \
    "Raises TypeError for a str ({one_text}), for a column of anything but\n"                                     \
    "strings (a numpy array of another dtype, a masked array, a table of several columns, a polars\n"            \
    "LazyFrame) and for an element of a sequence that is neither str nor None; ValueError for a capsule of\n"    \
    "the wrong name, for a malformed array (which is never read out of bounds) and for a text with a\n"          \
    "code point that is no character (a lone surrogate); OSError when the column's stream fails. An\n"           \
    "exporter's own exception propagates."

// Used by the check, explain and clean patterns. The CPF-or-CNPJ explanation words its own rule,
// as it has two lengths to pad to, and the findings pattern says nothing of the keyword. By this
// rule a CPF column's row 191 is read as 00000000191, whose check digits 9 and 1 fit.
#define DAKVOLM_PAD_ZEROS                                                                                 \
    "With the keyword pad_zeros=True, a row of ASCII digits alone, fewer than an identifier has, that\n"  \
    "is valid once left-padded with zeros (a number column lost them) is taken as padded. The signature\n" \
    "leaves it out: DuckDB's Arrow functions take a function whose parameters are as many as its SQL\n"   \
    "arguments.\n\n"

// The help of each function of an identifier, with {function} and the
// identifier's own words in the braces filled in (see documented).
inline constexpr std::string_view check_doc =
    "{function}($module, /, column)\n--\n\n"
    "Whether each row of `column` holds a valid {what}, by the rules of {rules}; a missing row\n"
    "gives a missing answer.\n\n"
    DAKVOLM_PAD_ZEROS
    DAKVOLM_COLUMN_TAKEN
    "The answers come in the same kind of container:\n"
    "- pyarrow Array -> pyarrow BooleanArray; ChunkedArray -> ChunkedArray, chunk for chunk;\n"
    "- polars Series -> polars Series of the same name;\n"
    "- pandas Series -> pandas Series of the same index and name, of the nullable \"boolean\" dtype;\n"
    "- numpy array -> numpy bool array of the same shape; a missing StringDType element (its na_object)\n"
    "  answers False, since a bool array holds no missing value;\n"
    "- sequence -> list of True, False and None;\n"
    "- any other Arrow producer (DuckDB, nanoarrow, ...) -> BooleanColumn, which any Arrow consumer reads\n"
    "  (pyarrow.array, polars.Series, ...).\n"
    DAKVOLM_COLUMN_ERRORS;

// Stops before the line on other Arrow producers, because that line differs: the pattern that uses
// this adds its own, naming ReasonColumn or FindingColumn.
#define DAKVOLM_LABELS_GIVEN                                                                                     \
    "They come in the same kind of container, as categories of those texts, in that order:\n"                 \
    "- pyarrow Array -> pyarrow DictionaryArray of int8 indices into the strings; ChunkedArray ->\n"          \
    "  ChunkedArray, chunk for chunk;\n"                                                                       \
    "- polars Series -> polars Series of the same name, of the polars Enum of them;\n"                        \
    "- pandas Series -> pandas Series of the same index and name, of the \"category\" dtype with them;\n"     \
    "- numpy array -> numpy StringDType array of the same shape; a missing StringDType element is its\n"      \
    "  na_object, and the array keeps its dtype;\n"                                                            \
    "- sequence -> list of str and None;\n"

// Unlike the labels' paragraph this one is complete, since normalize, format and mask all answer
// other Arrow producers with a TextColumn.
#define DAKVOLM_TEXTS_GIVEN                                                                                      \
    "The texts come in the same kind of container:\n"                                                          \
    "- pyarrow Array -> pyarrow StringArray; ChunkedArray -> ChunkedArray, chunk for chunk;\n"                \
    "- polars Series -> polars String Series of the same name;\n"                                              \
    "- pandas Series -> pandas Series of the same index and name, of pandas' \"string\" dtype;\n"            \
    "- numpy array -> numpy StringDType array of the same shape, whose na_object is the input's, or None;\n" \
    "- sequence -> list of str and None;\n"                                                                    \
    "- any other Arrow producer (DuckDB, nanoarrow, ...) -> TextColumn, which any Arrow consumer reads.\n"

// CPython reads the opening, from the name to the "--" line and the blank one after it, as the
// function's signature for inspect and help(), and shows the rest as its text; the layout of that
// opening must stay as it is. {steps} has no line break after it here because steps_help ends each
// of its lines with one.
inline constexpr std::string_view explain_doc =
    "{function}($module, /, column)\n--\n\n"
    "Why each row of `column` is or is not a valid {title}: the first step of the check of\n"
    "{validator} that the row fails, in this order, one of\n"
    "{steps}"
    "or \"valid\" where it fails none: exactly where {validator} answers True. A missing row\n"
    "gives a missing reason.\n\n"
    DAKVOLM_PAD_ZEROS
    DAKVOLM_COLUMN_TAKEN
    "The reasons come in the same kind of container, as categories of those texts, \"valid\" first, in\n"
    "that order:\n"
    "- pyarrow Array -> pyarrow DictionaryArray of int8 indices into those strings; ChunkedArray ->\n"
    "  ChunkedArray, chunk for chunk;\n"
    "- polars Series -> polars Series of the same name, of the polars Enum of them;\n"
    "- pandas Series -> pandas Series of the same index and name, of the \"category\" dtype with them;\n"
    "- numpy array -> numpy StringDType array of the same shape; a missing StringDType element is its\n"
    "  na_object, and the array keeps its dtype;\n"
    "- sequence -> list of str and None;\n"
    "- any other Arrow producer (DuckDB, nanoarrow, ...) -> ReasonColumn, which any Arrow consumer reads.\n"
    DAKVOLM_COLUMN_ERRORS;

// Used for explain on the CPF-or-CNPJ kind in place of explain_doc. The texts are written out by
// hand, so they must be kept in step with the labels of answer_type::either. The order of the
// padding rule matters: 191 padded to 11 digits is a valid CPF and padded to 14 a valid CNPJ, and
// is read as the CPF.
inline constexpr std::string_view either_explain_doc =
    "{function}($module, /, column)\n--\n\n"
    "What each row of `column` was read as and why it is or is not valid. A row whose digits and letters\n"
    "are 14 is read as a CNPJ; else one whose digits are 11 as a CPF; else it is neither, and its reason\n"
    "is \"length\". Each reading's reason is its check's first failing step, with the kind: one of\n"
    "  \"valid CPF\", \"valid CNPJ\", \"length\",\n"
    "  \"CPF repeated\", \"CPF first check digit\", \"CPF second check digit\",\n"
    "  \"CNPJ repeated\", \"CNPJ first check digit\", \"CNPJ second check digit\".\n"
    "A missing row gives a missing reason.\n\n"
    "With the keyword pad_zeros=True, a row of ASCII digits alone, too few for either, is a CPF where\n"
    "padding it with zeros to 11 makes a valid one, else a CNPJ where padding it to 14 does.\n\n"
    DAKVOLM_COLUMN_TAKEN
    DAKVOLM_LABELS_GIVEN
    "- any other Arrow producer (DuckDB, nanoarrow, ...) -> ReasonColumn, which any Arrow consumer reads.\n"
    DAKVOLM_COLUMN_ERRORS;

// One pattern for normalize, format and mask: doc_of returns it for the three, and the words
// form_words puts in {form} tell them apart.
inline constexpr std::string_view clean_doc =
    "{function}($module, /, column)\n--\n\n"
    "Each row of `column` that holds a valid {what} (as {validator} answers), {form};\n"
    "missing for any other row, so that nothing {validator} refuses passes through, and for a\n"
    "missing row.\n\n"
    DAKVOLM_PAD_ZEROS
    DAKVOLM_COLUMN_TAKEN
    DAKVOLM_TEXTS_GIVEN
    DAKVOLM_COLUMN_ERRORS;

// The findings are spelled out here and not filled in, so a change to the labels of
// answer_type::finding needs one here as well.
inline constexpr std::string_view findings_doc =
    "{function}($module, /, column)\n--\n\n"
    "What each row of `column` shows of how it was written, read as a {title}, valid or not, beside\n"
    "its reason; one of\n"
    "  \"masked\"             (it holds * where characters would be, as published),\n"
    "  \"lost leading zeros\" (ASCII digits alone, too few, valid once left-padded with zeros),\n"
    "  \"number as text\"     (a float's writing: digits then .0, or an exponent, as 1.23457E+10),\n"
    "or \"none\". A missing row gives a missing finding.\n\n"
    DAKVOLM_COLUMN_TAKEN
    DAKVOLM_LABELS_GIVEN
    "- any other Arrow producer (DuckDB, nanoarrow, ...) -> FindingColumn, which any Arrow consumer reads.\n"
    DAKVOLM_COLUMN_ERRORS;

// {letters} sits inside the signature line, so the parameter shows in the signature of just those
// functions that take it: "n, *, seed=0, letters=True" for an identifier that keeps letters, "n,
// *, seed=0" for one of digits alone.
inline constexpr std::string_view generate_doc =
    "{function}($module, /, n, *, seed=0{letters})\n--\n\n"
    "A list of n distinct valid {title} numbers, as {kept} without separators, for test data: the same\n"
    "list for the same seed (an int, taken modulo 2**64) on any machine, spread over every number\n"
    "there is.{letters_help} Raises ValueError for n below 0 or above the number of distinct ones it\n"
    "generates.";

// The name is written out, with no {function} key, and has to match load_spec and the method
// table. The braces of the config dict are no key of load_help's fills, so filled copies them as
// they stand. The six keys are lists of SQL functions made by sql_functions.
inline constexpr std::string_view load_duckdb_extension_doc =
    "load_duckdb_extension($module, /, connection)\n--\n\n"
    "Loads dakvolm's DuckDB extension, which ships beside this module, into `connection` (a\n"
    "duckdb.DuckDBPyConnection). SQL then has, each NULL for NULL and with the rules of dakvolm:\n"
    "{valid}, BOOLEAN;\n"
    "{explain}, the reason each row is or is not valid, an ENUM of the texts explain_cpf_vorn gives;\n"
    "{normalize}, {format} and {mask}, a valid row's form, VARCHAR, NULL for any other row;\n"
    "{findings}, an ENUM of the texts findings_cpf_vorn gives.\n"
    "The BOOLEAN argument, where given, is pad_zeros. All are checked a vector at a time in DuckDB's own\n"
    "threads.\n\n"
    "The extension is not signed by DuckDB: the connection must allow unsigned extensions,\n"
    "duckdb.connect(config={\"allow_unsigned_extensions\": True}); otherwise DuckDB's own error is raised,\n"
    "with a note that says so. The file is checked against the SHA-256 it was built with before DuckDB\n"
    "loads it: a file that differs (damaged or replaced) raises OSError, naming it. Returns None.";

// A text put together at compile time, up to 4 KiB: a help() text or a
// part of one. Past its capacity, its compile-time use fails to build.
struct draft {
    // Counted in bytes, not characters: an accented letter of a UTF-8 title takes two. The array
    // is zeroed because a constant expression may not read an unset element.
    std::array<char, 4096> chars{};
    // How many of the bytes are in use. The text has no terminating NUL of its own; kept_text adds
    // one.
    std::size_t size = 0;

    constexpr draft() = default;
    constexpr draft(std::string_view text) { append(text); }
    // The bounds check of at() is what enforces the capacity: past the last byte it throws, and a
    // throw is not allowed in a constant expression. Returns the draft itself, so that calls
    // chain; on a temporary, the chain's result must be copied into a draft, as a return by value
    // does, before the statement ends.
    constexpr draft& append(std::string_view text) {
        for (const char c : text) chars.at(size++) = c;
        return *this;
    }
    // Points into this draft's own array, so the view holds as long as the draft does. A
    // temporary's view is good to the end of the full expression it stands in, which covers an
    // argument of a call.
    constexpr std::string_view view() const { return {chars.data(), size}; }
};

// `pattern` with each {key} of `fills` replaced by its text.
struct fill {
    // Both are views: the texts they show must live until filled returns.
    std::string_view key, text;
};

// Copies the pattern piece by piece. With "a {x} b" and x given as "1", open is 2 and close 4, the
// key is "x", out becomes "a 1" and the pattern " b"; no brace is left, so the rest is appended
// and the result is "a 1 b". A fill that the pattern does not mention is ignored, so one list of
// fills can serve several patterns.
constexpr draft filled(std::string_view pattern, std::initializer_list<fill> fills) {
    draft out;
    for (;;) {
        const std::size_t open = pattern.find('{');
        // Searching from the opening brace keeps a stray closing one before it from being paired
        // with it. With no opening brace the search starts at npos and finds nothing, which ends
        // the loop.
        const std::size_t close = pattern.find('}', open);
        if (open == std::string_view::npos || close == std::string_view::npos) break;
        out.append(pattern.substr(0, open));
        const std::string_view key = pattern.substr(open + 1, close - open - 1);
        bool known = false;
        // The loop does not stop at a match, so a key listed twice would have both its texts
        // written; keys must be distinct.
        for (const fill& f : fills)
            if (f.key == key) {
                out.append(f.text);
                known = true;
            }
        // A brace of the text itself, such as a dict's in an example, stays.
        if (!known) out.append(pattern.substr(open, close - open + 1));
        // What was written is behind the scan, so braces inside a fill's text are not themselves
        // filled.
        pattern.remove_prefix(close + 1);
    }
    // The text after the last key, or the whole pattern where there was none.
    return out.append(pattern);
}

// The text Make() gives (a draft), kept in the library as a NUL-terminated
// array of its own size.
template <auto Make>
struct kept_text {
    // Make is run once for the size and once for the contents, because the size must be a constant
    // before an array of that length can be declared. The 4 KiB drafts exist during compilation;
    // what is kept is the text's bytes and one more.
    static constexpr std::size_t size = Make().size;
    // Starts zeroed and has one element more than the text, which the loop leaves alone: that is
    // the NUL that C strings such as a method's name and help need. As a static member it outlives
    // any call, so views and pointers into it stay good.
    static constexpr std::array<char, size + 1> chars = [] {
        std::array<char, size + 1> out{};
        const draft text = Make();
        for (std::size_t i = 0; i < size; ++i) out[i] = text.chars[i];
        return out;
    }();
};

#undef DAKVOLM_COLUMN_ERRORS
#undef DAKVOLM_COLUMN_TAKEN
#undef DAKVOLM_PAD_ZEROS
#undef DAKVOLM_LABELS_GIVEN
#undef DAKVOLM_TEXTS_GIVEN

}  // namespace dakvolm::columns
