// Every message_text the modules show to a caller: messages, notes, reports, docs.
#include "messages.hpp"

#include <charconv>

#include "guard.hpp"

namespace dakvolm {

// The longest value, -9223372036854775808, takes 20 characters, so the 24 of the buffer always
// suffice and the error code of to_chars needs no check. to_chars writes no terminating NUL, which
// is why the text is built from the two ends.
message_text decimal(long long number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    return message_text(digits, end);
}

// Takes a str, and goes through bytes because a str may hold lone surrogates, which strict UTF-8
// refuses. "surrogatepass" lets U+D800 out as ED A0 80, and "replace" then turns those ill-formed
// bytes into U+FFFD, so such a name still gives readable, well-formed text.
message_text display_text(PyObject* object) {
    const owned bytes(require_object(PyUnicode_AsEncodedString(object, "utf-8", "surrogatepass")));
    const owned shown(require_object(
        PyUnicode_DecodeUTF8(PyBytes_AS_STRING(bytes.get()), PyBytes_GET_SIZE(bytes.get()), "replace")));
    Py_ssize_t size = 0;
    // The pointer belongs to `shown` and is good only while that object lives. The size is asked
    // for too, because a str may contain NUL characters, where a bare C string would end.
    const char* data = PyUnicode_AsUTF8AndSize(shown.get(), &size);
    if (data == nullptr) fault_on_null_result();
    return message_text(data, static_cast<std::size_t>(size));
}

// str() on a name can run Python code, as when a str subclass defines __str__, and that code can
// raise. The message then falls back to the name's type, and to a fixed text if even the type's
// name can't be had.
message_text display_keyword(PyObject* name) {
    const owned shown(PyObject_Str(name));
    if (shown) return display_text(shown.get());
    // Reports the exception from str() and clears it, so the calls below start with no exception
    // pending.
    PyErr_WriteUnraisable(name);
    const owned type_name(PyType_GetName(Py_TYPE(name)));
    if (!type_name) {
        PyErr_Clear();
        return message_text("<unprintable object>");
    }
    return concat("<unprintable ", display_text(type_name.get()), " object>");
}

// None is shown as the value 'None', not as its type. For other objects type_name_of brings its
// own quotes, so an int where str is expected reads: 'int' object is not an instance of 'str'.
message_text wrong_type_message(PyObject* object, std::string_view expected) {
    if (object == Py_None) return concat("'None' is not an instance of '", expected, "'");
    return concat(type_name_of(object), " object is not an instance of '", expected, "'");
}

// The words "positional arguments" stay plural even for our one parameter:
// callers match these texts, and they read as the interpreter's own do.
message_text too_many_positional_message(std::string_view function_name, Py_ssize_t nargs) {
    // Only a count of 1 takes "was"; for a function f, nargs 2 gives "f() takes 1 positional
    // arguments but 2 were given".
    return concat(function_name, "() takes 1 positional arguments but ", decimal(nargs),
                  nargs == 1 ? " was" : " were", " given");
}

message_text unexpected_keyword_message(std::string_view function_name, std::string_view keyword) {
    return concat(function_name, "() got an unexpected keyword argument '", keyword, "'");
}

message_text multiple_values_message(std::string_view function_name, std::string_view parameter_name) {
    return concat(function_name, "() got multiple values for argument '", parameter_name, "'");
}

message_text missing_argument_message(std::string_view function_name, std::string_view parameter_name) {
    return concat(function_name, "() missing 1 required positional argument: '", parameter_name, "'");
}

message_text parameter_note(std::string_view parameter_name) {
    return concat("while processing '", parameter_name, "'");
}

message_text own_allocator_message(std::string_view module_name) {
    return concat("module ", module_name,
                  " does not support loading in subinterpreters that do not share the main interpreter's allocator");
}

// The quotes are part of the result, in the fallback too, so callers add none. The qualified name
// keeps the enclosing class, as in 'Outer.Inner', but not the module.
message_text type_name_of(PyObject* object) {
    const owned qualified_name(PyType_GetQualName(Py_TYPE(object)));
    if (!qualified_name) {
        // A failed lookup costs only the name: the error is dropped so that it doesn't stay
        // pending while the caller goes on with its message.
        PyErr_Clear();
        return message_text("'<failed to extract type name>'");
    }
    return concat("'", display_text(qualified_name.get()), "'");
}

message_text not_a_column_message(PyObject* object) {
    return concat("expected a column: an object with __arrow_c_array__ or __arrow_c_stream__, or a sequence of "
                  "str and None; got ",
                  type_name_of(object));
}

message_text not_strings_message(const char* format) {
    // A null format is shown as empty quotes.
    return concat("expected a column of strings (Arrow utf8, large_utf8 or utf8_view, or a dictionary of them); "
                  "got Arrow format '",
                  format == nullptr ? "" : format, "'");
}

message_text element_type_message(Py_ssize_t index, PyObject* element) {
    return concat("element ", decimal(index), " of the column is ", type_name_of(element), ", expected str or None");
}

message_text element_note(Py_ssize_t index) { return concat("while processing element ", decimal(index)); }

message_text capsule_tuple_message(PyObject* result) {
    return concat("__arrow_c_array__ returned ", type_name_of(result), ", expected a tuple of two capsules");
}

message_text not_a_capsule_message(std::string_view method, PyObject* object) {
    return concat(method, " returned ", type_name_of(object), " where a capsule was expected");
}

message_text capsule_name_message(std::string_view method, const char* name, std::string_view expected) {
    // A capsule may legitimately have no name, in which case its name pointer is null; that gets
    // its own wording, as there is no text to quote.
    if (name == nullptr) return concat(method, " returned a capsule with no name, expected '", expected, "'");
    return concat(method, " returned a capsule named '", name, "', expected '", expected, "'");
}

message_text released_capsule_message(std::string_view name) {
    return concat("the capsule '", name, "' holds an Arrow structure that was already released");
}

namespace {

// Without a default case, a compiler that warns on switches can point out an enumerator missing
// here. `none` and values outside the list reach the last return.
std::string_view malformed_part(arrow::problem what) {
    switch (what) {
        case arrow::problem::none:
            break;
        case arrow::problem::negative_length:
            return "a negative length";
        case arrow::problem::negative_offset:
            return "a negative offset";
        case arrow::problem::too_long:
            return "an offset and length that overflow";
        case arrow::problem::buffer_count:
            return "the wrong number of buffers for its type";
        case arrow::problem::missing_buffer:
            return "a missing buffer";
        case arrow::problem::negative_start:
            return "a negative first offset";
        case arrow::problem::decreasing_offsets:
            return "offsets that decrease";
        case arrow::problem::past_data:
            return "an offset past the end of its data (its last offset)";
        case arrow::problem::negative_view_length:
            return "a view of negative length";
        case arrow::problem::view_buffer:
            return "a view of a data buffer it does not have";
        case arrow::problem::view_range:
            return "a view past the end of its data buffer";
        case arrow::problem::missing_dictionary:
            return "no dictionary";
        case arrow::problem::index_range:
            return "a dictionary index out of range";
    }
    return "an unknown fault";
}

// True for the faults found at one row, whose message gives verdict.row. The others concern the
// array as a whole, and a new enumerator counts among them until it is listed here.
bool is_row_fault(arrow::problem what) {
    switch (what) {
        case arrow::problem::decreasing_offsets:
        case arrow::problem::past_data:
        case arrow::problem::negative_view_length:
        case arrow::problem::view_buffer:
        case arrow::problem::view_range:
        case arrow::problem::index_range:
            return true;
        default:
            return false;
    }
}

}  // namespace

message_text malformed_array_message(arrow::verdict verdict, std::int64_t chunk, bool dictionary) {
    // For example, past_data in chunk 0 at row 5 ends in "chunk 0 has an offset past the end of
    // its data (its last offset) at row 5", while negative_length stops after "a negative length".
    return concat("malformed Arrow array: ", dictionary ? "the dictionary of " : "", "chunk ", decimal(chunk),
                  " has ", malformed_part(verdict.what),
                  is_row_fault(verdict.what) ? concat(" at row ", decimal(verdict.row)) : message_text());
}

message_text stream_failure_message(int code, const char* last_error) {
    // An Arrow stream may have no description for its last error and give null, so the code is
    // always shown and a placeholder stands for the text.
    return concat("the column's Arrow stream failed with error ", decimal(code), ": ",
                  last_error == nullptr ? "(no message)" : last_error);
}

message_text answers_allocation_message(std::int64_t rows) {
    return concat("cannot allocate the answers for ", decimal(rows), " rows");
}

}  // namespace dakvolm
