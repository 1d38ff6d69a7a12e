// Binding one call's arguments to the single parameter, and taking its text.
#pragma once

#include <Python.h>

#include <string_view>

#include "checks/text_view.hpp"
#include "error_value.hpp"

namespace dakvolm {

// A function of one required parameter that may be passed by position or by
// keyword; the names also word its binding errors.
struct signature_spec {
    std::string_view function_name;
    std::string_view parameter_name;
};

// Binding for every call shape other than one positional argument: checks
// surplus positionals, then each keyword, then a missing argument.
outcome<PyObject*> bind_keywords_or_fail(const signature_spec& spec, PyObject* const* args, Py_ssize_t nargs,
                                         PyObject* kwnames);

// Binds a fast call (args, nargs, kwnames) to the parameter of `spec` and
// yields the argument, borrowed from the caller's vector.
inline outcome<PyObject*> bind_arguments(const signature_spec& spec, PyObject* const* args, Py_ssize_t nargs,
                                         PyObject* kwnames) {
    if (nargs == 1 && kwnames == nullptr) [[likely]]
        return args[0];
    return bind_keywords_or_fail(spec, args, nargs, kwnames);
}

// The interpreter's own UTF-8 form of `object` if it is a str (a subclass's
// stored characters, never its __str__), borrowed for as long as the object
// lives; a wrong-type error otherwise, or the conversion's own exception.
inline outcome<text_view> extract_text(PyObject* object) noexcept {
    if (!PyUnicode_Check(object)) [[unlikely]]
        return error_value::wrong_type(object, "str");
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(object, &size);
    if (data == nullptr) [[unlikely]]
        return error_value::exception(owned(PyErr_GetRaisedException()));
    return text_view(data, static_cast<std::size_t>(size));
}

// Gives `error` back as an exception object carrying the note
// "while processing '<parameter_name>'", or without it if add_note fails.
error_value add_parameter_note(error_value error, std::string_view parameter_name);

}  // namespace dakvolm
