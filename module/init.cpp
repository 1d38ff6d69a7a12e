// The module definition and its init function, the library's only export.
#include <Python.h>

#include "exec_step.hpp"

namespace {

PyModuleDef_Slot module_slots[] = {
    {Py_mod_exec, reinterpret_cast<void*>(dakvolm::module_exec)},
    {0, nullptr},
};

// Writable: the interpreter fills in its head on the first import. m_size is
// 0, not -1, so the module counts as multi-phase and reload skips the step.
PyModuleDef module_def = {
    PyModuleDef_HEAD_INIT,
    "dakvolm",
    "",
    0,
    nullptr,
    module_slots,
    nullptr,
    nullptr,
    nullptr,
};

}  // namespace

PyMODINIT_FUNC PyInit_dakvolm(void) { return PyModuleDef_Init(&module_def); }
