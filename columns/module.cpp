// The definition of the module dakvolm_columns: its functions, the column
// types and the reasons' texts in its state, its execution step and its
// init function.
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

// Each field is a strong reference, null until module_exec fills it. A field added here must also
// be visited in module_traverse and cleared in module_clear.
struct module_state {
    PyObject* boolean_column_type;
    PyObject* reason_column_type;
    // The reasons' texts, a tuple of str in their order.
    PyObject* reason_texts;
};

// The pointer is used unchecked: the interpreter allocates the state before it runs the exec slot,
// and calls traverse, clear and free only once the state exists.
module_state& state_of(PyObject* module) noexcept { return *static_cast<module_state*>(PyModule_GetState(module)); }

// One check, as the ways a column is read need it; each chosen once, at
// load, for the best level this processor runs.
struct column_check {
    arrow::scan_function scan;
    check_function check;
    explain_function explain;
    // Serves boolean answers only; reasons for a numpy column go through `explain`. No level is
    // passed, as the numpy reader picks its own on first use and keeps it.
    outcome<PyObject*> (*numpy)(PyObject*);
};

// answer_column takes this by reference as a template argument, which needs a fixed address but no
// compile-time value, so the fields can be filled while the library loads, before the init
// function is called.
const column_check cpf_check{arrow::cpf_scan_for(best_level()), check_for<cpf_id>(best_level()),
                             explain_for<cpf_id>(best_level()), validate_numpy<cpf_id>};
const column_check cnpj_check{arrow::cnpj_scan_for(best_level()), check_for<cnpj_id>(best_level()),
                              explain_for<cnpj_id>(best_level()), validate_numpy<cnpj_id>};

// The name must stay the same as the entry in `methods` and in module_exec's list of names;
// refusals of a column quote it too.
inline constexpr signature_spec cpf_spec{"validate_cpf_vorn", "column"};
inline constexpr signature_spec cnpj_spec{"validate_cnpj_vorn", "column"};
inline constexpr signature_spec explain_cpf_spec{"explain_cpf_vorn", "column"};
inline constexpr signature_spec explain_cnpj_spec{"explain_cnpj_vorn", "column"};
inline constexpr signature_spec load_spec{"load_duckdb_extension", "connection"};

// Each function: bind, then read the column as Arrow, as numpy or as a
// sequence, into answers of `type`.
template <const signature_spec& spec, const column_check& checks, answer_type type>
PyObject* answer_column(PyObject* module, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    // The ways of reading are tried in a fixed order and the first that fits decides: Arrow,
    // numpy, then a list or other sequence. The null given last is what a method returns to the
    // interpreter when an exception is set.
    return fault_guard(
        [&]() -> outcome<PyObject*> {
            auto argument = bind_arguments(spec, args, nargs, kwnames);
            if (!argument.has_value()) return std::move(argument).error();
            PyObject* column = argument.value();
            const module_state& state = state_of(module);
            constexpr bool reasons = type == answer_type::reason;
            auto exports = arrow_exports_of(column);
            if (!exports.has_value()) return std::move(exports).error();
            if (exports.value().any()) {
                const origin from = origin_of(column);
                auto answers = validate_arrow(column, exports.value(), {checks.scan, type}, from.package);
                // A refusal ends the call here: a column that exports Arrow is not tried again as
                // numpy or as a sequence.
                if (!answers.has_value()) return explain_refusal(column, from, std::move(answers).error());
                // Only the chunks are moved out of the answers, so `via` can still be read for the
                // container below.
                owned answered = make_column(reasons ? state.reason_column_type : state.boolean_column_type,
                                             std::move(answers.value().chunks), type);
                auto result =
                    in_container_of(column, from, answers.value().via, std::move(answered), type, state.reason_texts);
                if (!result.has_value()) return std::move(result).error();
                return result.value().release();
            }
            // Three results: true for a plain ndarray of text, an error for a masked array or a
            // dtype such as int64, and false for the rest. An array of objects gives false and so
            // goes on to the sequence check.
            auto numpy = is_numpy_text(column);
            if (!numpy.has_value()) return std::move(numpy).error();
            if (numpy.value())
                return reasons ? explain_numpy(column, checks.explain) : checks.numpy(column);
            // A query's subscript is polars' own, and says nothing of what to do.
            if (!PyList_CheckExact(column) && !PyTuple_CheckExact(column) &&
                origin_of(column).is(library::polars, "LazyFrame"))
                return error_value::pending(PyExc_TypeError, lazy_frame_message());
            if (is_sequence_column(column))
                return reasons ? explain_sequence(column, checks.explain, state.reason_texts)
                               : validate_sequence(column, checks.check);
            // `column` fitted none of the ways above.
            return error_value::pending(PyExc_TypeError,
                                        not_a_column_message(column, spec.function_name, !reasons));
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

// The flags tell the interpreter which signature to call through, so they must match the four
// parameters of these functions. The null entry ends the table.
PyMethodDef methods[] = {
    {"load_duckdb_extension", as_method(load_extension), METH_FASTCALL | METH_KEYWORDS, load_duckdb_extension_doc},
    {"validate_cnpj_vorn", as_method(answer_column<cnpj_spec, cnpj_check, answer_type::boolean>),
     METH_FASTCALL | METH_KEYWORDS, cnpj_doc},
    {"validate_cpf_vorn", as_method(answer_column<cpf_spec, cpf_check, answer_type::boolean>),
     METH_FASTCALL | METH_KEYWORDS, cpf_doc},
    {"explain_cnpj_vorn", as_method(answer_column<explain_cnpj_spec, cnpj_check, answer_type::reason>),
     METH_FASTCALL | METH_KEYWORDS, explain_cnpj_doc},
    {"explain_cpf_vorn", as_method(answer_column<explain_cpf_spec, cpf_check, answer_type::reason>),
     METH_FASTCALL | METH_KEYWORDS, explain_cpf_doc},
    {nullptr, nullptr, 0, nullptr},
};

// Runs once for each module object. On a failure part way, references already in the state are
// dropped by module_free, and those still in locals by their owners.
int module_exec(PyObject* module) {
    return fault_guard(
        [&]() -> outcome<int> {
            auto allowed = refuse_own_allocator(module);
            if (!allowed.has_value()) return std::move(allowed).error();
            module_state& state = state_of(module);
            auto booleans = create_column_type(module, answer_type::boolean);
            if (!booleans.has_value()) return std::move(booleans).error();
            // PyModule_AddObjectRef takes a reference of its own, so `booleans` still holds one to
            // hand to the state. The functions therefore keep their type even if the module's
            // attribute is deleted.
            if (PyModule_AddObjectRef(module, "BooleanColumn", booleans.value().get()) < 0)
                return fetch_pending_exception();
            state.boolean_column_type = booleans.value().release();
            auto reasons = create_column_type(module, answer_type::reason);
            if (!reasons.has_value()) return std::move(reasons).error();
            if (PyModule_AddObjectRef(module, "ReasonColumn", reasons.value().get()) < 0)
                return fetch_pending_exception();
            state.reason_column_type = reasons.value().release();
            // The slots start null and PyTuple_SET_ITEM takes over each new str. If one cannot be
            // made, the tuple can still be freed with its later slots null.
            owned texts(require_object(PyTuple_New(reason_count)));
            for (std::size_t r = 0; r < reason_count; ++r) {
                // Text r goes into slot r, so the tuple keeps the order of the array. The size is
                // passed along because a string_view need not end in NUL.
                const std::string_view text = reason_texts[r];
                PyTuple_SET_ITEM(texts.get(), static_cast<Py_ssize_t>(r),
                                 require_object(PyUnicode_FromStringAndSize(text.data(), std::ssize(text))));
            }
            // The module's REASONS, the same tuple the functions give their items from.
            if (PyModule_AddObjectRef(module, "REASONS", texts.get()) < 0) return fetch_pending_exception();
            state.reason_texts = texts.release();
            if (PyModule_AddStringConstant(module, "__version__", DAKVOLM_VERSION) < 0) return fetch_pending_exception();
            for (const char* name : {"BooleanColumn", "REASONS", "ReasonColumn", "explain_cnpj_vorn", "explain_cpf_vorn",
                                     "load_duckdb_extension", "validate_cnpj_vorn", "validate_cpf_vorn"}) {
                const owned text(require_object(PyUnicode_FromString(name)));
                auto listed = list_in_all(module, text.get());
                if (!listed.has_value()) return listed;
            }
            return 0;
        },
        -1);
}

// Reports the state's references to the garbage collector, which could not free a cycle through
// one left out. Py_VISIT skips null, so a half-filled state is fine.
int module_traverse(PyObject* module, visitproc visit, void* arg) {
    Py_VISIT(state_of(module).boolean_column_type);
    Py_VISIT(state_of(module).reason_column_type);
    Py_VISIT(state_of(module).reason_texts);
    return 0;
}

// Py_CLEAR sets a field to null before it drops the reference, so code run by that drop sees no
// dangling pointer and a second call does nothing.
int module_clear(PyObject* module) {
    Py_CLEAR(state_of(module).boolean_column_type);
    Py_CLEAR(state_of(module).reason_column_type);
    Py_CLEAR(state_of(module).reason_texts);
    return 0;
}

// A module freed by its reference count alone may never have been cleared by the collector, so the
// references are dropped here as well.
void module_free(void* module) { module_clear(static_cast<PyObject*>(module)); }

PyModuleDef_Slot module_slots[] = {
    {Py_mod_exec, reinterpret_cast<void*>(module_exec)},
    {0, nullptr},
};

// A positive m_size gives each module object its own state, so two interpreters that load the
// module do not share the types or the tuple.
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

// Returns the definition, not a module: the interpreter then creates the module, allocates its
// state and runs module_exec. The symbol must be PyInit_ followed by the module's name, or the
// import cannot find it.
PyMODINIT_FUNC PyInit_dakvolm_columns(void) { return PyModuleDef_Init(&dakvolm::columns::module_def); }
