// The fast-call entries of dakvolm's two functions: binding, the text view,
// the check. The hot path.
#pragma once

#include <Python.h>

#include <string_view>

#include "checks/normalized_id.hpp"
#include "interpreter/errors.hpp"
#include "interpreter/guard.hpp"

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
// "while processing '<parameter_name>'" once, or without it if add_note fails.
error_value add_parameter_note(error_value error, std::string_view parameter_name);

// The entries, fast call with keywords: `self` is NULL (the functions are
// static), `args` holds nargs positional values then one value per name in
// `kwnames`. They return a new reference to True or False, or NULL with an
// exception set.
PyObject* validate_cpf_vorn(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames);
PyObject* validate_cnpj_vorn(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames);

// The body of either entry: bind, view, check, return. On a valid str it
// holds no reference, allocates nothing and makes one interpreter call (the
// UTF-8 view, which for a compact ASCII str is its own storage).
template <const signature_spec& spec, bool (*is_valid)(text_view) noexcept>
PyObject* validate(PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return fault_guard(
        [&]() -> outcome<PyObject*> {
            auto argument = bind_arguments(spec, args, nargs, kwnames);
            if (!argument.has_value()) return std::move(argument).error();
            auto text = extract_text(argument.value());
            if (!text.has_value()) return add_parameter_note(std::move(text).error(), spec.parameter_name);
            return Py_NewRef(is_valid(text.value()) ? Py_True : Py_False);
        },
        static_cast<PyObject*>(nullptr));
}

}  // namespace dakvolm
