// The definition of the module dakvolm: what an import makes of it.
#pragma once

#include <Python.h>

namespace dakvolm {

// The Py_mod_exec slot. Adds validate_cnpj_vorn, then validate_cpf_vorn, to
// `module`, each listed in __all__. Returns 0, or -1 with an exception set;
// what was added before a failure stays, since the import discards the module.
int module_exec(PyObject* module);

}  // namespace dakvolm
