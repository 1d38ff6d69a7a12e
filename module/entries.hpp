// The fast-call entries of the two module functions: the hot path.
#pragma once

#include <Python.h>

#include "binding.hpp"
#include "fault_guard.hpp"

namespace dakvolm {

// Fast call with keywords: `self` is NULL (the functions are static), `args`
// holds nargs positional values then one value per name in `kwnames`.
// Return a new reference to True or False, or NULL with an exception set.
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
