// The fast-call entries of the two module functions: the hot path.
#include "entries.hpp"

#include "binding.hpp"
#include "checks/cnpj.hpp"
#include "checks/cpf.hpp"
#include "fault_guard.hpp"

namespace dakvolm {

namespace {

constexpr signature_spec cpf_spec{"validate_cpf_vorn", "cpf"};
constexpr signature_spec cnpj_spec{"validate_cnpj_vorn", "cnpj"};

// Bind, view, check, return. On a valid str this holds no reference,
// allocates nothing and makes one interpreter call (the UTF-8 view).
template <const signature_spec& spec, bool (*is_valid)(text_view) noexcept>
PyObject* validate(PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) noexcept {
    return fault_guard(
        [&]() -> outcome<PyObject*> {
            auto argument = bind_arguments(spec, args, nargs, kwnames);
            if (!argument.has_value()) return std::move(argument).error();
            auto text = extract_text(argument.value());
            if (!text.has_value()) return add_parameter_note(std::move(text).error(), spec.parameter_name);
            return Py_NewRef(is_valid(text.value()) ? Py_True : Py_False);
        },
        static_cast<PyObject*>(nullptr));
}

}  // namespace

PyObject* validate_cpf_vorn(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) noexcept {
    return validate<cpf_spec, is_valid_cpf>(args, nargs, kwnames);
}

PyObject* validate_cnpj_vorn(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) noexcept {
    return validate<cnpj_spec, is_valid_cnpj>(args, nargs, kwnames);
}

}  // namespace dakvolm
