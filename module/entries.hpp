// The fast-call entries of the two module functions.
#pragma once

#include <Python.h>

namespace dakvolm {

// Fast call with keywords: `self` is NULL (the functions are static), `args`
// holds nargs positional values then one value per name in `kwnames`.
// Return a new reference to True or False, or NULL with an exception set.
PyObject* validate_cpf_vorn(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) noexcept;
PyObject* validate_cnpj_vorn(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) noexcept;

}  // namespace dakvolm
