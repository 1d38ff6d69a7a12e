// The definition of the module dakvolm_columns: its two functions, the
// BooleanColumn type in its state, its execution step and its init function.
#include <Python.h>

#include "answers.hpp"
#include "arrow_column.hpp"
#include "containers.hpp"
#include "duckdb_extension.hpp"
#include "interpreter/binding.hpp"
#include "interpreter/guard.hpp"
#include "interpreter/module_setup.hpp"
#include "library.hpp"
#include "messages.hpp"
#include "numpy_array.hpp"
#include "sequences.hpp"

namespace dakvolm::columns {

namespace {

struct module_state {
    PyObject* boolean_column_type;
};

module_state& state_of(PyObject* module) noexcept { return *static_cast<module_state*>(PyModule_GetState(module)); }

// One check, as the two ways a column is read need it; each chosen once, at
// load, for the best level this processor runs.
struct column_check {
    arrow::scan_function scan;
    check_function check;
};

const column_check cpf_check{arrow::cpf_scan_for(best_level()), check_for<cpf_id>(best_level())};
const column_check cnpj_check{arrow::cnpj_scan_for(best_level()), check_for<cnpj_id>(best_level())};

inline constexpr signature_spec cpf_spec{"validate_cpf_vorn", "column"};
inline constexpr signature_spec cnpj_spec{"validate_cnpj_vorn", "column"};
inline constexpr signature_spec load_spec{"load_duckdb_extension", "connection"};

// Either function: bind, then read the column as Arrow or as a sequence.
template <const signature_spec& spec, const column_check& checks>
PyObject* validate_column(PyObject* module, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return fault_guard(
        [&]() -> outcome<PyObject*> {
            auto argument = bind_arguments(spec, args, nargs, kwnames);
            if (!argument.has_value()) return std::move(argument).error();
            PyObject* column = argument.value();
            auto exports = arrow_exports_of(column);
            if (!exports.has_value()) return std::move(exports).error();
            if (exports.value().any()) {
                const origin from = origin_of(column);
                auto answers = validate_arrow(column, exports.value(), checks.scan, from.package);
                if (!answers.has_value()) return explain_refusal(column, from, std::move(answers).error());
                owned boolean_column =
                    make_boolean_column(state_of(module).boolean_column_type, std::move(answers.value().chunks));
                auto result = in_container_of(column, from, answers.value().via, std::move(boolean_column));
                if (!result.has_value()) return std::move(result).error();
                return result.value().release();
            }
            auto numpy = is_numpy_text(column);
            if (!numpy.has_value()) return std::move(numpy).error();
            if (numpy.value()) return validate_numpy(column, checks.check);
            // A query's subscript is polars' own, and says nothing of what to do.
            if (!PyList_CheckExact(column) && !PyTuple_CheckExact(column) &&
                origin_of(column).is(library::polars, "LazyFrame"))
                return error_value::pending(PyExc_TypeError, lazy_frame_message());
            if (is_sequence_column(column)) return validate_sequence(column, checks.check);
            return error_value::pending(PyExc_TypeError, not_a_column_message(column));
        },
        static_cast<PyObject*>(nullptr));
}

PyObject* load_extension(PyObject* module, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return fault_guard(
        [&]() -> outcome<PyObject*> {
            auto argument = bind_arguments(load_spec, args, nargs, kwnames);
            if (!argument.has_value()) return std::move(argument).error();
            return load_duckdb_extension(module, argument.value());
        },
        static_cast<PyObject*>(nullptr));
}

PyMethodDef methods[] = {
    {"load_duckdb_extension", as_method(load_extension), METH_FASTCALL | METH_KEYWORDS, load_duckdb_extension_doc},
    {"validate_cnpj_vorn", as_method(validate_column<cnpj_spec, cnpj_check>), METH_FASTCALL | METH_KEYWORDS,
     cnpj_doc},
    {"validate_cpf_vorn", as_method(validate_column<cpf_spec, cpf_check>), METH_FASTCALL | METH_KEYWORDS,
     cpf_doc},
    {nullptr, nullptr, 0, nullptr},
};

int module_exec(PyObject* module) {
    return fault_guard(
        [&]() -> outcome<int> {
            auto allowed = refuse_own_allocator(module);
            if (!allowed.has_value()) return std::move(allowed).error();
            auto type = create_boolean_column_type(module);
            if (!type.has_value()) return std::move(type).error();
            if (PyModule_AddObjectRef(module, "BooleanColumn", type.value().get()) < 0)
                return fetch_pending_exception();
            state_of(module).boolean_column_type = type.value().release();
            if (PyModule_AddStringConstant(module, "__version__", DAKVOLM_VERSION) < 0) return fetch_pending_exception();
            for (const char* name : {"BooleanColumn", "load_duckdb_extension", "validate_cnpj_vorn", "validate_cpf_vorn"}) {
                const owned text(require_object(PyUnicode_FromString(name)));
                auto listed = list_in_all(module, text.get());
                if (!listed.has_value()) return listed;
            }
            return 0;
        },
        -1);
}

int module_traverse(PyObject* module, visitproc visit, void* arg) {
    Py_VISIT(state_of(module).boolean_column_type);
    return 0;
}

int module_clear(PyObject* module) {
    Py_CLEAR(state_of(module).boolean_column_type);
    return 0;
}

void module_free(void* module) { module_clear(static_cast<PyObject*>(module)); }

PyModuleDef_Slot module_slots[] = {
    {Py_mod_exec, reinterpret_cast<void*>(module_exec)},
    {0, nullptr},
};

PyModuleDef module_def = {
    .m_base = PyModuleDef_HEAD_INIT,
    .m_name = "dakvolm_columns",
    .m_doc = module_doc,
    .m_size = sizeof(module_state),
    .m_methods = methods,
    .m_slots = module_slots,
    .m_traverse = module_traverse,
    .m_clear = module_clear,
    .m_free = module_free,
};

}  // namespace

}  // namespace dakvolm::columns

PyMODINIT_FUNC PyInit_dakvolm_columns(void) { return PyModuleDef_Init(&dakvolm::columns::module_def); }
