// Every message text the module shows to Python callers, in one place.
#pragma once

#include <Python.h>

#include <string_view>

#include "own_memory.hpp"

namespace dakvolm {

// The UTF-8 form of the str `object`, lone surrogates shown as U+FFFD (one
// per byte of their UTF-8 form, as the interpreter's replacement decoding gives).
text display_text(PyObject* object);

// How an unexpected keyword is shown: str() of `name` as above, or
// "<unprintable T object>" when str() fails (that failure goes to the
// unraisable hook).
text display_keyword(PyObject* name);

// "'T' object is not an instance of 'expected'", or the 'None' form.
text wrong_type_message(PyObject* object, std::string_view expected);

// The binding failures of a function `function_name` with one parameter
// `parameter_name`, which may be passed by position or by keyword.
text too_many_positional_message(std::string_view function_name, Py_ssize_t nargs);
text unexpected_keyword_message(std::string_view function_name, std::string_view keyword);
text multiple_values_message(std::string_view function_name, std::string_view parameter_name);
text missing_argument_message(std::string_view function_name, std::string_view parameter_name);

// The note added to a conversion failure of `parameter_name`.
text parameter_note(std::string_view parameter_name);

// Why the module `module_name` does not load in this interpreter.
text own_allocator_message(std::string_view module_name);

inline constexpr std::string_view no_exception_set_message =
    "attempted to fetch exception but none was set";

}  // namespace dakvolm
