// Every text the modules show to a caller: messages, notes, reports, docs.
#pragma once

#include <Python.h>

#include <string_view>

#include "ownership.hpp"

namespace dakvolm {

// Concatenates the pieces into one text.
template <class... Pieces>
message_text concat(const Pieces&... pieces) {
    message_text result;
    result.reserve((std::string_view(pieces).size() + ... + 0));
    (result.append(std::string_view(pieces)), ...);
    return result;
}

// The decimal form of `number`.
message_text decimal(long long number);

// The UTF-8 form of the str `object`, lone surrogates shown as U+FFFD (one
// per byte of their UTF-8 form, as the interpreter's replacement decoding gives).
message_text display_text(PyObject* object);

// How an unexpected keyword is shown: str() of `name` as above, or
// "<unprintable T object>" when str() fails (that failure goes to the
// unraisable hook).
message_text display_keyword(PyObject* name);

// "'T' object is not an instance of 'expected'", or the 'None' form.
message_text wrong_type_message(PyObject* object, std::string_view expected);

// The binding failures of a function `function_name` with one parameter
// `parameter_name`, which may be passed by position or by keyword.
message_text too_many_positional_message(std::string_view function_name, Py_ssize_t nargs);
message_text unexpected_keyword_message(std::string_view function_name, std::string_view keyword);
message_text multiple_values_message(std::string_view function_name, std::string_view parameter_name);
message_text missing_argument_message(std::string_view function_name, std::string_view parameter_name);

// The note added to a conversion failure of `parameter_name`.
message_text parameter_note(std::string_view parameter_name);

// Why the module `module_name` does not load in this interpreter.
message_text own_allocator_message(std::string_view module_name);

// "'T'" for `object`'s type, as the other messages name it.
message_text type_name_of(PyObject* object);

inline constexpr std::string_view no_exception_set_message = "attempted to fetch exception but none was set";

// Faults, and the NativePanic type that carries them to Python.
inline constexpr const char* native_panic_name = "native_runtime.NativePanic";
inline constexpr const char* native_panic_doc =
    "\n"
    "The exception raised when the compiled code of the module, called from Python, panics.\n"
    "\n"
    "Like SystemExit, it derives from BaseException rather than Exception, so that it usually "
    "propagates all the way up the stack and makes the interpreter exit.\n";
inline constexpr std::string_view generic_fault_message = "the module's compiled code panicked";
inline constexpr std::string_view null_result_message = "PyObject pointer is null";
inline constexpr std::string_view uncaught_fault_message = "uncaught panic at ffi boundary";
// Each is followed by ": " and a description of the error behind it.
inline constexpr std::string_view type_creation_failed_message = "Failed to initialize new exception type.";
inline constexpr std::string_view all_append_failed_message = "could not append __name__ to __all__";

// The fault report's frame: the thread's name, the file, line and column,
// then the message.
inline constexpr const char* fault_report_format = "\nthread '%s' panicked at %s:%u:%u:\n%.*s\n";
inline constexpr const char* allocation_failure_format = "memory allocation of %zu bytes failed\n";

}  // namespace dakvolm
