// The module definitions' shared parts: the allocator policy and __all__.
#include "module_setup.hpp"

#include "guard.hpp"
#include "messages.hpp"

namespace dakvolm {

namespace {

// Whether the running interpreter allocates objects from the main
// interpreter's memory, as the main one and legacy sub-interpreters do.
outcome<bool> shares_main_allocator() {
    PyInterpreterState* interpreter = PyInterpreterState_Get();
    if (interpreter == PyInterpreterState_Main()) return true;
#if PY_VERSION_HEX < 0x030D0000
    return _PyInterpreterState_HasFeature(interpreter, Py_RTFLAGS_USE_MAIN_OBMALLOC) != 0;
#else
    // 3.13 keeps the flag internal; its interpreters module reports it.
    const owned interpreters(PyImport_ImportModule("_interpreters"));
    if (!interpreters) return fetch_pending_exception();
    const owned current(PyObject_CallMethod(interpreters.get(), "get_current", nullptr));
    if (!current) return fetch_pending_exception();
    if (!PyTuple_Check(current.get()) || PyTuple_GET_SIZE(current.get()) < 1)
        return error_value::wrong_type(current.get(), "tuple");
    const owned config(
        PyObject_CallMethod(interpreters.get(), "get_config", "O", PyTuple_GET_ITEM(current.get(), 0)));
    if (!config) return fetch_pending_exception();
    const owned shared(PyObject_GetAttrString(config.get(), "use_main_obmalloc"));
    if (!shared) return fetch_pending_exception();
    const int truth = PyObject_IsTrue(shared.get());
    if (truth < 0) return fetch_pending_exception();
    return truth != 0;
#endif
}

// The module's __all__ list, made empty and set when the module has none.
outcome<owned> get_all_list(PyObject* module) {
    owned all(PyObject_GetAttrString(module, "__all__"));
    if (all) {
        if (!PyList_Check(all.get())) return error_value::wrong_type(all.get(), "list");
        return all;
    }
    if (!PyErr_ExceptionMatches(PyExc_AttributeError)) return fetch_pending_exception();
    PyErr_Clear();
    owned fresh(require_object(PyList_New(0)));
    if (PyObject_SetAttrString(module, "__all__", fresh.get()) < 0) return fetch_pending_exception();
    return fresh;
}

}  // namespace

outcome<int> refuse_own_allocator(PyObject* module) {
    auto shared = shares_main_allocator();
    if (!shared.has_value()) return std::move(shared).error();
    if (shared.value()) return 0;
    const owned name(PyModule_GetNameObject(module));
    if (!name) return fetch_pending_exception();
    return error_value::pending(PyExc_ImportError, own_allocator_message(display_text(name.get())));
}

outcome<int> list_in_all(PyObject* module, PyObject* name) {
    auto all = get_all_list(module);
    if (!all.has_value()) return std::move(all).error();
    if (PyList_Append(all.value().get(), name) < 0)
        raise_fault(concat(all_append_failed_message, ": ", fetch_pending_exception().describe()));
    return 0;
}

}  // namespace dakvolm
