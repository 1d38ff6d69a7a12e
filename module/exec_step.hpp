// The execution step: what an import does to a new module object.
#pragma once

#include <Python.h>

#include "error_value.hpp"

namespace dakvolm {

// The Py_mod_exec slot. Adds validate_cnpj_vorn, then validate_cpf_vorn, to
// `module`, each listed in __all__. Returns 0, or -1 with an exception set;
// what was added before a failure stays, since the import discards the module.
int module_exec(PyObject* module);

// Refuses, with an ImportError, to load `module` in an interpreter with an
// allocator of its own: NativePanic is one type for the whole process, and
// its memory must not come from, or be touched by, an interpreter that may
// end before the process does.
outcome<int> refuse_own_allocator(PyObject* module);

}  // namespace dakvolm
