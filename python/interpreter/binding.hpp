// Binding a fast call to a function of one parameter, and the notes added to
// a failure of its argument.
#pragma once

#include <Python.h>

#include <string_view>

#include "errors.hpp"

namespace dakvolm {

// A function of one required parameter that may be passed by position or by
// keyword; the names also word its binding errors.
struct signature_spec {
    std::string_view function_name;
    std::string_view parameter_name;
};

// Binding for every call shape but one positional argument: refuses surplus
// positionals, then each keyword that is not the parameter or repeats it,
// then a missing argument.
outcome<PyObject*> bind_general(const signature_spec& spec, PyObject* const* args, Py_ssize_t nargs,
                                PyObject* kwnames);

// Binds a fast call (args, nargs, kwnames) to the parameter of `spec` and
// yields the argument, borrowed from the caller's vector.
inline outcome<PyObject*> bind_arguments(const signature_spec& spec, PyObject* const* args, Py_ssize_t nargs,
                                         PyObject* kwnames) {
    if (nargs == 1 && kwnames == nullptr) [[likely]]
        return args[0];
    return bind_general(spec, args, nargs, kwnames);
}

// Gives `error` back as an exception object carrying the note
// "while processing '<parameter_name>'" once, or without it if add_note fails.
error_value add_parameter_note(error_value error, std::string_view parameter_name);

// Gives `error` back as an exception object carrying `note` once, or
// without it if add_note fails.
error_value add_note(error_value error, const message_text& note);

}  // namespace dakvolm
