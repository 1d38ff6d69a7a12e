// Every message_text the modules show to a caller: messages, notes, reports, docs.
#include "messages.hpp"

#include <charconv>

#include "guard.hpp"

namespace dakvolm {

message_text decimal(long long number) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room. to_chars writes no terminator, which is why the text is built from the end
    // pointer.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    return message_text(digits, end);
}

message_text display_text(PyObject* object) {
    // A strict encode would fail on a lone surrogate. Here U+D800 passes as the bytes ED A0 80,
    // which the decoder below rejects one by one, giving three U+FFFD.
    const owned bytes(require_object(PyUnicode_AsEncodedString(object, "utf-8", "surrogatepass")));
    const owned shown(require_object(
        PyUnicode_DecodeUTF8(PyBytes_AS_STRING(bytes.get()), PyBytes_GET_SIZE(bytes.get()), "replace")));
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(shown.get(), &size);
    if (data == nullptr) fault_on_null_result();
    // The size is passed along because the text may hold NUL characters; the copy outlives
    // `shown`, which owns the buffer.
    return message_text(data, static_cast<std::size_t>(size));
}

message_text display_keyword(PyObject* name) {
    const owned shown(PyObject_Str(name));
    if (shown) return display_text(shown.get());
    // This also clears the failure of str(), so the type name lookup below starts with no
    // exception set.
    PyErr_WriteUnraisable(name);
    const owned type_name(PyType_GetName(Py_TYPE(name)));
    if (!type_name) {
        PyErr_Clear();
        return message_text("<unprintable object>");
    }
    return concat("<unprintable ", display_text(type_name.get()), " object>");
}

message_text wrong_type_message(PyObject* object, std::string_view expected) {
    if (object == Py_None) return concat("'None' is not an instance of '", expected, "'");
    // type_name_of brings its own quotes, so only `expected` is quoted here.
    return concat(type_name_of(object), " object is not an instance of '", expected, "'");
}

// The words "positional arguments" stay plural even for our one parameter:
// callers match these texts, and they read as the interpreter's own do.
message_text too_many_positional_message(std::string_view function_name, Py_ssize_t nargs) {
    // With nargs 2 this ends in "but 2 were given". The temporary from decimal lives until concat
    // has copied it.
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

message_text type_name_of(PyObject* object) {
    // The qualified name keeps the nesting, as in 'Outer.Inner', whereas display_keyword uses the
    // plain name.
    const owned qualified_name(PyType_GetQualName(Py_TYPE(object)));
    if (!qualified_name) {
        // The caller is building a message for another error, so this failure is dropped and a
        // placeholder, already quoted, stands in.
        PyErr_Clear();
        return message_text("'<failed to extract type name>'");
    }
    return concat("'", display_text(qualified_name.get()), "'");
}

}  // namespace dakvolm
