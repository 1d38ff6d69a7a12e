// The fast-call entries of dakvolm's two functions: binding, the text view,
// the check. The hot path.
#pragma once

#include <Python.h>

#include <cstdint>
#include <string_view>

#include "checks/kernels.hpp"
#include "interpreter/errors.hpp"
#include "interpreter/guard.hpp"

namespace dakvolm {

// A function of one required parameter that may be passed by position or by
// keyword; the names also word its binding errors.
struct signature_spec {
    std::string_view function_name;
    std::string_view parameter_name;
};

// Binding for every call shape but one positional argument: refuses surplus
// positionals, then each keyword that is not the parameter or repeats it,
// then a missing argument.
outcome<PyObject*> bind_general(const signature_spec& spec, PyObject* const* args, Py_ssize_t nargs,
                                PyObject* kwnames);

// Binds a fast call (args, nargs, kwnames) to the parameter of `spec` and
// yields the argument, borrowed from the caller's vector.
inline outcome<PyObject*> bind_arguments(const signature_spec& spec, PyObject* const* args, Py_ssize_t nargs,
                                         PyObject* kwnames) {
    if (nargs == 1 && kwnames == nullptr) [[likely]]
        return args[0];
    return bind_general(spec, args, nargs, kwnames);
}

// The interpreter's own UTF-8 form of `object` if it is a str (a subclass's
// stored characters, never its __str__), borrowed for as long as the object
// lives; a wrong-type error otherwise, or the conversion's own exception.
inline outcome<text_view> extract_text(PyObject* object) noexcept {
    if (!PyUnicode_Check(object)) [[unlikely]]
        return error_value::wrong_type(object, "str");
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(object, &size);
    if (data == nullptr) [[unlikely]]
        return error_value::exception(owned(PyErr_GetRaisedException()));
    return text_view(data, static_cast<std::size_t>(size));
}

// Gives `error` back as an exception object carrying the note
// "while processing '<parameter_name>'" once, or without it if add_note fails.
error_value add_parameter_note(error_value error, std::string_view parameter_name);

// The answer as a new reference. Chosen by masking the two addresses, since
// compilers turn `valid ? Py_True : Py_False` into a branch, which real,
// mixed data mispredicts about every other call.
inline PyObject* answer(bool valid) noexcept {
    const auto yes = reinterpret_cast<std::uintptr_t>(Py_True);
    const auto no = reinterpret_cast<std::uintptr_t>(Py_False);
    return Py_NewRef(reinterpret_cast<PyObject*>(no ^ ((yes ^ no) & (0 - static_cast<std::uintptr_t>(valid)))));
}

// The characters of a compact ASCII str, in place after its header: they are
// its UTF-8 form, the bytes PyUnicode_AsUTF8AndSize would return.
inline text_view ascii_view(PyObject* text) noexcept {
    return text_view(reinterpret_cast<const char*>(reinterpret_cast<PyASCIIObject*>(text) + 1),
                     static_cast<std::size_t>(PyUnicode_GET_LENGTH(text)));
}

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

// The entries, fast call with keywords: `self` is NULL (the functions are
// static), `args` holds nargs positional values then one value per name in
// `kwnames`; a new reference to True or False, or NULL with an exception set.
// One per instruction-set level, chosen once at load (entry_for): the level's
// check is compiled for it and inlined into it (flatten).
template <const signature_spec& spec, class Id, level L>
[[gnu::flatten]] PyObject* validate_at(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return validate<spec, is_valid_at<L, Id>>(args, nargs, kwnames);
}

#if defined(DAKVOLM_HAS_X86_KERNELS)
template <const signature_spec& spec, class Id>
[[gnu::target("ssse3"), gnu::flatten]] PyObject* validate_ssse3(PyObject*, PyObject* const* args, Py_ssize_t nargs,
                                                                 PyObject* kwnames) {
    return validate<spec, is_valid_at<level::ssse3, Id>>(args, nargs, kwnames);
}

template <const signature_spec& spec, class Id>
[[gnu::target(DAKVOLM_AVX512_TARGET), gnu::flatten]] PyObject* validate_avx512(PyObject*, PyObject* const* args,
                                                                               Py_ssize_t nargs, PyObject* kwnames) {
    return validate<spec, is_valid_at<level::avx512, Id>>(args, nargs, kwnames);
}
#endif

using entry = PyObject* (*)(PyObject*, PyObject* const*, Py_ssize_t, PyObject*);

// The entry of the function `spec` checking Id at level `l`.
template <const signature_spec& spec, class Id>
entry entry_for(level l) noexcept {
    switch (l) {
#if defined(DAKVOLM_HAS_X86_KERNELS)
        case level::avx512:
            return validate_avx512<spec, Id>;
        case level::ssse3:
            return validate_ssse3<spec, Id>;
#endif
        case level::sse2:
            return validate_at<spec, Id, level::sse2>;
        case level::neon:
            return validate_at<spec, Id, level::neon>;
        default:
            return validate_at<spec, Id, level::scalar>;
    }
}

inline constexpr signature_spec cpf_spec{"validate_cpf_vorn", "cpf"};
inline constexpr signature_spec cnpj_spec{"validate_cnpj_vorn", "cnpj"};

}  // namespace dakvolm
