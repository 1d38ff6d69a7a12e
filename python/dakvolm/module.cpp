// The definition of the module dakvolm: its method records, its execution
// step and its init function, the library's only export.
#include "module.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "entries.hpp"
#include "interpreter/guard.hpp"
#include "interpreter/messages.hpp"
#include "interpreter/module_setup.hpp"

namespace dakvolm {

namespace {

// METH_STATIC makes the interpreter pass NULL as self and read __self__ as
// None, although each function object holds its module. The docs are bare
// signatures: they give __text_signature__, and __doc__ reads None.
constexpr int method_flags = METH_FASTCALL | METH_KEYWORDS | METH_STATIC;

// Static and writable: every function object points at its record for life.
// Each takes the entry of the best level this processor runs, once, as the
// library loads. A record for each identifier of the table; the module
// offers those its rows say it does (in_dakvolm).
PyMethodDef methods[] = {
#define DAKVOLM_METHOD(id)                                                                                 \
    {"validate_" #id "_vorn", as_method(entry_for<id##_spec, id##_id>(best_level())), method_flags, \
     "validate_" #id "_vorn(" #id ")\n--\n\n"},
    DAKVOLM_IDENTIFIERS(DAKVOLM_METHOD)
#undef DAKVOLM_METHOD
};

// The records of the module's functions, in the order of their names.
constexpr std::size_t offered = [] {
    std::size_t count = 0;
#define DAKVOLM_OFFERED(id) count += id##_id::in_dakvolm;
    DAKVOLM_IDENTIFIERS(DAKVOLM_OFFERED)
#undef DAKVOLM_OFFERED
    return count;
}();

std::array<PyMethodDef*, offered> offered_methods() noexcept {
    constexpr bool in_dakvolm[] = {
#define DAKVOLM_IN(id) id##_id::in_dakvolm,
        DAKVOLM_IDENTIFIERS(DAKVOLM_IN)
#undef DAKVOLM_IN
    };
    std::array<PyMethodDef*, offered> chosen{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < std::size(methods); ++i)
        if (in_dakvolm[i]) chosen[at++] = &methods[i];
    std::sort(chosen.begin(), chosen.end(),
              [](const PyMethodDef* a, const PyMethodDef* b) { return std::strcmp(a->ml_name, b->ml_name) < 0; });
    return chosen;
}

// A built-in function for `method`, bound to `module` and named after its module.
outcome<owned> create_function(PyObject* module, PyMethodDef* method) {
    const owned module_name(PyModule_GetNameObject(module));
    if (!module_name) return fetch_pending_exception();
    owned function(PyCMethod_New(method, module, module_name.get(), nullptr));
    if (!function) return fetch_pending_exception();
    return function;
}

// Lists the function's name in __all__ (duplicates are not looked for), then
// sets it as the module attribute of that name.
outcome<int> register_function(PyObject* module, owned function) {
    const owned name(PyObject_GetAttrString(function.get(), "__name__"));
    if (!name) return fetch_pending_exception();
    if (!PyUnicode_Check(name.get())) return error_value::wrong_type(name.get(), "str");
    // The list is let go once the name is in it, before the attribute is set.
    auto listed = list_in_all(module, name.get());
    if (!listed.has_value()) return listed;
    if (PyObject_SetAttr(module, name.get(), function.get()) < 0) return fetch_pending_exception();
    return 0;
}

PyModuleDef_Slot module_slots[] = {
    {Py_mod_exec, reinterpret_cast<void*>(module_exec)},
    {0, nullptr},
};

// Writable: the interpreter fills in its head on the first import. m_size is
// 0, not -1, so the module counts as multi-phase and reload skips the step.
PyModuleDef module_def = {
    .m_base = PyModuleDef_HEAD_INIT,
    .m_name = "dakvolm",
    .m_doc = "",
    .m_size = 0,
    .m_methods = nullptr,
    .m_slots = module_slots,
    .m_traverse = nullptr,
    .m_clear = nullptr,
    .m_free = nullptr,
};

}  // namespace

int module_exec(PyObject* module) {
    return fault_guard(
        [&]() -> outcome<int> {
            if (module == nullptr) return fetch_pending_exception();
            if (!PyObject_TypeCheck(module, &PyModule_Type)) return error_value::wrong_type(module, "module");
            auto allowed = refuse_own_allocator(module);
            if (!allowed.has_value()) return std::move(allowed).error();
            for (PyMethodDef* method : offered_methods()) {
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

PyMODINIT_FUNC PyInit_dakvolm(void) { return PyModuleDef_Init(&dakvolm::module_def); }
