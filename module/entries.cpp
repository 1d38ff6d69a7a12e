// The fast-call entries of the two module functions.
#include "entries.hpp"

#include "checks/cnpj.hpp"
#include "checks/cpf.hpp"

namespace dakvolm {

namespace {

// Both entries instantiate the same validate template, differing only in spec and check, and
// ignore self. The specs stand at namespace scope because a reference template argument needs an
// object with static storage.
constexpr signature_spec cpf_spec{"validate_cpf_vorn", "cpf"};
constexpr signature_spec cnpj_spec{"validate_cnpj_vorn", "cnpj"};

}  // namespace

PyObject* validate_cpf_vorn(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return validate<cpf_spec, is_valid_cpf>(args, nargs, kwnames);
}

PyObject* validate_cnpj_vorn(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return validate<cnpj_spec, is_valid_cnpj>(args, nargs, kwnames);
}

}  // namespace dakvolm
