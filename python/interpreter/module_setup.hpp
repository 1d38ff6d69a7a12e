// What both modules' definitions share: their method records, the
// interpreters they load in, and their __all__.
#pragma once

#include <Python.h>

#include "errors.hpp"

namespace dakvolm {

// PyMethodDef holds every entry as a PyCFunction; the cast goes through a
// plain function pointer type, the one conversion between function pointer
// types that the compilers accept without a cast-function-type warning.
template <class Entry>
PyCFunction as_method(Entry function) noexcept {
    return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(function));
}

// Refuses, with an ImportError, to load `module` in an interpreter with an
// allocator of its own: NativePanic is one type for the whole process, and
// its memory must not come from, or be written by, an interpreter that may
// end before the process does.
outcome<int> refuse_own_allocator(PyObject* module);

// Appends `name` (a str) to the module's __all__ list, which is made empty
// and set first when the module has none; duplicates are not looked for.
outcome<int> list_in_all(PyObject* module, PyObject* name);

}  // namespace dakvolm
