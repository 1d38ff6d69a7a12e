// The definition of the module dakvolm_columns: its functions, the column
// types and the reasons' texts in its state, its execution step and its
// init function.
#include <Python.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <string_view>

#include "answer_columns.hpp"
#include "arrow_column.hpp"
#include "checks/operations.hpp"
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
    PyObject* reason_column_type;
    // The reasons' texts, a tuple of str in their order.
    PyObject* reason_texts;
};

module_state& state_of(PyObject* module) noexcept { return *static_cast<module_state*>(PyModule_GetState(module)); }

// The scan of Id's column with the best level's code, chosen once, at load.
template <class Id>
const arrow::scan_function scan_of = arrow::scan_for<Id>(best_level());

inline constexpr signature_spec load_spec{"load_duckdb_extension", "connection"};

// Each function: bind, then read the column as Arrow, as numpy or as a
// sequence, into the answers of operation Op on Id.
template <const signature_spec& spec, class Id, operation Op>
PyObject* answer_column(PyObject* module, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    constexpr answer_type type = Op == operation::explain ? answer_type::reason : answer_type::boolean;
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
                auto answers = validate_arrow(column, exports.value(), {scan_of<Id>, type}, from.package);
                if (!answers.has_value()) return explain_refusal(column, from, std::move(answers).error());
                owned answered = make_column(reasons ? state.reason_column_type : state.boolean_column_type,
                                             std::move(answers.value().chunks), type);
                auto result =
                    in_container_of(column, from, answers.value().via, std::move(answered), type, state.reason_texts);
                if (!result.has_value()) return std::move(result).error();
                return result.value().release();
            }
            auto numpy = is_numpy_text(column);
            if (!numpy.has_value()) return std::move(numpy).error();
            if (numpy.value())
                return reasons ? explain_numpy(column, at_best<explain_body<Id>>) : validate_numpy<Id>(column);
            // A query's subscript is polars' own, and says nothing of what to do.
            if (!PyList_CheckExact(column) && !PyTuple_CheckExact(column) &&
                origin_of(column).is(library::polars, "LazyFrame"))
                return error_value::pending(PyExc_TypeError, lazy_frame_message());
            if (is_sequence_column(column))
                return reasons ? explain_sequence(column, at_best<explain_body<Id>>, state.reason_texts)
                               : validate_sequence(column, at_best<check_body<Id>>);
            return error_value::pending(PyExc_TypeError,
                                        not_a_column_message(column, spec.function_name, !reasons && Id::in_dakvolm));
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

// The functions of each operation on each identifier: <verb>_<identifier>_vorn.
#define DAKVOLM_SPEC(op, verb, sql, id) \
    inline constexpr signature_spec verb##_##id##_spec{#verb "_" #id "_vorn", "column"};
DAKVOLM_EVERY_OPERATION(DAKVOLM_SPEC)
#undef DAKVOLM_SPEC

// Its help: the operation's, in the identifier's words, for the function
// `spec` names. Each names the identifier's check, validate_<name>_vorn.
template <const signature_spec& spec, class Id, operation Op>
constexpr draft help_of() {
    const draft validator = draft("validate_").append(Id::name).append("_vorn");
    const draft rules = Id::in_dakvolm ? draft("dakvolm.").append(validator.view()) : draft("dakvolm_columns");
    const draft one_text = Id::in_dakvolm && Op == operation::check
                               ? draft("one text: use dakvolm.").append(validator.view())
                               : draft("one text: pass [text]");
    return filled(Op == operation::check ? check_doc : explain_doc,
                  {{"function", spec.function_name}, {"what", Id::described}, {"title", Id::title},
                   {"rules", rules.view()}, {"validator", validator.view()}, {"kept", Id::kept},
                   {"one_text", one_text.view()}});
}

// SQL's functions of one operation, for help(): "valid_cpf(VARCHAR) and valid_cnpj(VARCHAR)".
template <operation Op>
constexpr draft sql_functions() {
    std::array<std::string_view, 16> names{};
    std::size_t count = 0;
#define DAKVOLM_SQL_NAME(op, verb, sql, id) \
    if (operation::op == Op) names.at(count++) = #sql "_" #id "(VARCHAR)";
    DAKVOLM_EVERY_OPERATION(DAKVOLM_SQL_NAME)
#undef DAKVOLM_SQL_NAME
    draft out;
    for (std::size_t i = 0; i < count; ++i) out.append(i == 0 ? "" : i + 1 == count ? " and " : ", ").append(names[i]);
    return out;
}

constexpr draft load_help() {
    return filled(load_duckdb_extension_doc, {{"valid", sql_functions<operation::check>().view()},
                                              {"explain", sql_functions<operation::explain>().view()}});
}

PyMethodDef methods[] = {
    {"load_duckdb_extension", as_method(load_extension), METH_FASTCALL | METH_KEYWORDS,
     kept_text<load_help>::chars.data()},
#define DAKVOLM_METHOD(op, verb, sql, id)                                                                  \
    {verb##_##id##_spec.function_name.data(),                                                              \
     as_method(answer_column<verb##_##id##_spec, id##_id, operation::op>), METH_FASTCALL | METH_KEYWORDS, \
     kept_text<help_of<verb##_##id##_spec, id##_id, operation::op>>::chars.data()},
    DAKVOLM_EVERY_OPERATION(DAKVOLM_METHOD)
#undef DAKVOLM_METHOD
    {nullptr, nullptr, 0, nullptr},
};

int module_exec(PyObject* module) {
    return fault_guard(
        [&]() -> outcome<int> {
            auto allowed = refuse_own_allocator(module);
            if (!allowed.has_value()) return std::move(allowed).error();
            module_state& state = state_of(module);
            auto booleans = create_column_type(module, answer_type::boolean);
            if (!booleans.has_value()) return std::move(booleans).error();
            if (PyModule_AddObjectRef(module, "BooleanColumn", booleans.value().get()) < 0)
                return fetch_pending_exception();
            state.boolean_column_type = booleans.value().release();
            auto reasons = create_column_type(module, answer_type::reason);
            if (!reasons.has_value()) return std::move(reasons).error();
            if (PyModule_AddObjectRef(module, "ReasonColumn", reasons.value().get()) < 0)
                return fetch_pending_exception();
            state.reason_column_type = reasons.value().release();
            owned texts(require_object(PyTuple_New(reason_count)));
            for (std::size_t r = 0; r < reason_count; ++r) {
                const std::string_view text = reason_texts[r];
                PyTuple_SET_ITEM(texts.get(), static_cast<Py_ssize_t>(r),
                                 require_object(PyUnicode_FromStringAndSize(text.data(), std::ssize(text))));
            }
            // The module's REASONS, the same tuple the functions give their items from.
            if (PyModule_AddObjectRef(module, "REASONS", texts.get()) < 0) return fetch_pending_exception();
            state.reason_texts = texts.release();
            if (PyModule_AddStringConstant(module, "__version__", DAKVOLM_VERSION) < 0) return fetch_pending_exception();
            // The table of identifiers, for the command line: (name, title, length) for each, in its order.
            owned table(require_object(PyList_New(0)));
#define DAKVOLM_ROW(id)                                                                                 \
    {                                                                                                   \
        const owned name(require_object(PyUnicode_FromStringAndSize(id##_id::name.data(),               \
                                                                    std::ssize(id##_id::name))));       \
        const owned title(require_object(PyUnicode_FromStringAndSize(id##_id::title.data(),             \
                                                                     std::ssize(id##_id::title))));     \
        const owned length(require_object(PyLong_FromSize_t(id##_id::length)));                         \
        const owned row(require_object(PyTuple_Pack(3, name.get(), title.get(), length.get())));        \
        if (PyList_Append(table.get(), row.get()) < 0) return fetch_pending_exception();                \
    }
            DAKVOLM_IDENTIFIERS(DAKVOLM_ROW)
#undef DAKVOLM_ROW
            const owned rows(require_object(PyList_AsTuple(table.get())));
            if (PyModule_AddObjectRef(module, "_identifiers", rows.get()) < 0) return fetch_pending_exception();
            // Every public name, sorted: the types, the reasons and each function.
            std::array<std::string_view, std::size(methods) - 1 + 3> names{"BooleanColumn", "REASONS", "ReasonColumn"};
            for (std::size_t i = 0; i + 1 < std::size(methods); ++i) names[3 + i] = methods[i].ml_name;
            std::sort(names.begin(), names.end());
            for (const std::string_view name : names) {
                const owned text(require_object(PyUnicode_FromStringAndSize(name.data(), std::ssize(name))));
                auto listed = list_in_all(module, text.get());
                if (!listed.has_value()) return listed;
            }
            return 0;
        },
        -1);
}

int module_traverse(PyObject* module, visitproc visit, void* arg) {
    Py_VISIT(state_of(module).boolean_column_type);
    Py_VISIT(state_of(module).reason_column_type);
    Py_VISIT(state_of(module).reason_texts);
    return 0;
}

int module_clear(PyObject* module) {
    Py_CLEAR(state_of(module).boolean_column_type);
    Py_CLEAR(state_of(module).reason_column_type);
    Py_CLEAR(state_of(module).reason_texts);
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
