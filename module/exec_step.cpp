// The execution step: what an import does to a new module object.
#include "exec_step.hpp"

#include "entries.hpp"
#include "fault_guard.hpp"
#include "messages.hpp"

namespace dakvolm {

namespace {

PyObject* import_error() noexcept { return PyExc_ImportError; }

template <class Entry>
PyCFunction as_method(Entry entry) noexcept {
    return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(entry));
}

// METH_STATIC makes the interpreter pass NULL as self and read __self__ as
// None, although each function object holds its module. The docs are bare
// signatures: they give __text_signature__, and __doc__ reads None.
constexpr int method_flags = METH_FASTCALL | METH_KEYWORDS | METH_STATIC;

// Static and writable: every function object points at its record for life.
PyMethodDef cnpj_method{"validate_cnpj_vorn", as_method(validate_cnpj_vorn), method_flags,
                        "validate_cnpj_vorn(cnpj)\n--\n\n"};
PyMethodDef cpf_method{"validate_cpf_vorn", as_method(validate_cpf_vorn), method_flags,
                       "validate_cpf_vorn(cpf)\n--\n\n"};

// A built-in function for `method`, bound to `module` and named after its module.
outcome<owned> create_function(PyObject* module, PyMethodDef* method) {
    const owned module_name(PyModule_GetNameObject(module));
    if (!module_name) return fetch_pending_exception();
    owned function(PyCMethod_New(method, module, module_name.get(), nullptr));
    if (!function) return fetch_pending_exception();
    return function;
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

// Lists the function's name in __all__ (duplicates are not looked for), then
// sets it as the module attribute of that name.
outcome<int> register_function(PyObject* module, owned function) {
    const owned name(PyObject_GetAttrString(function.get(), "__name__"));
    if (!name) return fetch_pending_exception();
    if (!PyUnicode_Check(name.get())) return error_value::wrong_type(name.get(), "str");
    {
        auto all = get_all_list(module);
        if (!all.has_value()) return std::move(all).error();
        if (PyList_Append(all.value().get(), name.get()) < 0)
            raise_fault(concat("could not append __name__ to __all__: ", fetch_pending_exception().describe()));
    }
    if (PyObject_SetAttr(module, name.get(), function.get()) < 0) return fetch_pending_exception();
    return 0;
}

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
    const owned config(PyObject_CallMethod(interpreters.get(), "get_config", "O", PyTuple_GET_ITEM(current.get(), 0)));
    if (!config) return fetch_pending_exception();
    const owned shared(PyObject_GetAttrString(config.get(), "use_main_obmalloc"));
    if (!shared) return fetch_pending_exception();
    const int truth = PyObject_IsTrue(shared.get());
    if (truth < 0) return fetch_pending_exception();
    return truth != 0;
#endif
}

}  // namespace

outcome<int> refuse_own_allocator(PyObject* module) {
    auto shared = shares_main_allocator();
    if (!shared.has_value()) return std::move(shared).error();
    if (shared.value()) return 0;
    const owned name(PyModule_GetNameObject(module));
    if (!name) return fetch_pending_exception();
    return error_value::pending(import_error, own_allocator_message(display_text(name.get())));
}

int module_exec(PyObject* module) {
    return fault_guard(
        [&]() -> outcome<int> {
            if (module == nullptr) return fetch_pending_exception();
            if (!PyObject_TypeCheck(module, &PyModule_Type)) return error_value::wrong_type(module, "module");
            auto allowed = refuse_own_allocator(module);
            if (!allowed.has_value()) return std::move(allowed).error();
            for (PyMethodDef* method : {&cnpj_method, &cpf_method}) {
                auto function = create_function(module, method);
                if (!function.has_value()) return std::move(function).error();
                auto registered = register_function(module, std::move(function.value()));
                if (!registered.has_value()) return std::move(registered).error();
            }
            return 0;
        },
        -1);
}

}  // namespace dakvolm
