// The fast-call entries of dakvolm's two functions: binding, the text view,
// the check. The hot path.
#pragma once

#include <Python.h>

#include <string_view>

#include "checks/kernels.hpp"
#include "interpreter/binding.hpp"
#include "interpreter/errors.hpp"
#include "interpreter/guard.hpp"
#include "interpreter/values.hpp"

namespace dakvolm {

// Any call of either function, guarded: bind, take the interpreter's UTF-8
// view, check, return. Out of line, so that the entries stay small.
template <const signature_spec& spec, bool (*is_valid)(text_view) noexcept>
[[gnu::noinline]] PyObject* validate_guarded(PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return fault_guard(
        [&]() -> outcome<PyObject*> {
            auto argument = bind_arguments(spec, args, nargs, kwnames);
            if (!argument.has_value()) return std::move(argument).error();
            auto text = extract_text(argument.value());
            if (!text.has_value()) return add_parameter_note(std::move(text).error(), spec.parameter_name);
            return answer(is_valid(text.value()));
        },
        static_cast<PyObject*>(nullptr));
}

// The body of either entry: the hot path. One positional compact ASCII str
// (every identifier as it usually comes) is viewed in place and checked;
// that allocates nothing, calls nothing and cannot fail, so it needs no
// guard. Every other call takes the guarded path, which answers the same.
template <const signature_spec& spec, bool (*is_valid)(text_view) noexcept>
inline PyObject* validate(PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    if (nargs == 1 && kwnames == nullptr) [[likely]] {
        PyObject* argument = args[0];
        if (PyUnicode_Check(argument) && PyUnicode_IS_COMPACT_ASCII(argument)) [[likely]]
            return answer(is_valid(ascii_view(argument)));
    }
    return validate_guarded<spec, is_valid>(args, nargs, kwnames);
}

using entry = PyObject* (*)(PyObject*, PyObject* const*, Py_ssize_t, PyObject*);

// The entries, fast call with keywords: `self` is NULL (the functions are
// static), `args` holds nargs positional values then one value per name in
// `kwnames`; a new reference to True or False, or NULL with an exception set.
// One per instruction-set level, chosen once at load (entry_for): the level's
// check is compiled for it and inlined into it.
template <const signature_spec& spec, class Id>
struct entry_body {
    using signature = PyObject*(PyObject*, PyObject* const*, Py_ssize_t, PyObject*);
    template <level L>
    static PyObject* run(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
        return validate<spec, is_valid_at<L, Id>>(args, nargs, kwnames);
    }
};

// The entry of the function `spec` checking Id at level `l`.
template <const signature_spec& spec, class Id>
entry entry_for(level l) noexcept {
    return compiled_for<entry_body<spec, Id>>(l);
}

// The signature of each identifier's function: validate_<name>_vorn(<name>).
#define DAKVOLM_SPEC(id) inline constexpr signature_spec id##_spec{"validate_" #id "_vorn", #id};
DAKVOLM_IDENTIFIERS(DAKVOLM_SPEC)
#undef DAKVOLM_SPEC

}  // namespace dakvolm
