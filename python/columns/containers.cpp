// Hands the answers to pyarrow, polars or pandas, by what the column's type says it is.
#include "containers.hpp"

#include <cmath>
#include <initializer_list>

#include "interpreter/binding.hpp"
#include "interpreter/guard.hpp"
#include "messages.hpp"

namespace dakvolm::columns {

namespace {

outcome<owned> attribute(PyObject* object, const char* name) {
    owned found(PyObject_GetAttrString(object, name));
    if (!found) return fetch_pending_exception();
    return found;
}

outcome<owned> module_attribute(const char* module_name, const char* name) {
    const owned module(PyImport_ImportModule(module_name));
    if (!module) return fetch_pending_exception();
    return attribute(module.get(), name);
}

// callable(*positional, **{keywords...: values...}), the keyword names given
// as a tuple of str.
outcome<owned> call(PyObject* callable, std::initializer_list<PyObject*> positional,
                    std::initializer_list<const char*> keywords = {},
                    std::initializer_list<PyObject*> values = {}) {
    PyObject* arguments[4];  // the most any caller here passes
    std::size_t n = 0;
    for (PyObject* p : positional) arguments[n++] = p;
    for (PyObject* v : values) arguments[n++] = v;
    owned names;
    if (keywords.size() != 0) {
        names = owned(require_object(PyTuple_New(std::ssize(keywords))));
        Py_ssize_t i = 0;
        for (const char* k : keywords) PyTuple_SET_ITEM(names.get(), i++, require_object(PyUnicode_FromString(k)));
    }
    owned result(PyObject_Vectorcall(callable, arguments, positional.size(), names.get()));
    if (!result) return fetch_pending_exception();
    return result;
}

outcome<owned> for_pyarrow(arrow_export via, PyObject* answers) {
    auto make = module_attribute("pyarrow", via == arrow_export::array ? "array" : "chunked_array");
    if (!make.has_value()) return make;
    return call(make.value().get(), {answers});
}

// Labels as polars' Enum of their texts, in their order: polars reads an
// Arrow dictionary as a Categorical, whose categories are the rows'. Texts
// as polars' String.
outcome<owned> for_polars(PyObject* column, PyObject* answers, answer_type type, PyObject* texts) {
    auto series = module_attribute("polars", "Series");
    if (!series.has_value()) return series;
    auto name = attribute(column, "name");
    if (!name.has_value()) return name;
    // polars takes no name beside an Arrow export; alias renames without a copy.
    auto made = call(series.value().get(), {answers});
    if (!made.has_value()) return made;
    auto alias = attribute(made.value().get(), "alias");
    if (!alias.has_value()) return alias;
    auto named = call(alias.value().get(), {name.value().get()});
    if (!named.has_value() || !arrow::is_label(type)) return named;
    auto enum_type = module_attribute("polars", "Enum");
    if (!enum_type.has_value()) return enum_type;
    const owned categories(require_object(PySequence_List(texts)));
    auto reasons = call(enum_type.value().get(), {categories.get()});
    if (!reasons.has_value()) return reasons;
    auto cast = attribute(named.value().get(), "cast");
    if (!cast.has_value()) return cast;
    return call(cast.value().get(), {reasons.value().get()});
}

// pandas' own dtype `dtype_name` of `arrow`'s rows: its nullable booleans
// ("BooleanDtype") whatever the rows, since every text dtype may hold missing
// rows and one frame's partitions must come back with one dtype, or its
// strings ("StringDtype"). pandas reads Arrow through pyarrow.
outcome<owned> pandas_values(const char* dtype_name, PyObject* arrow) {
    auto dtype_type = module_attribute("pandas", dtype_name);
    if (!dtype_type.has_value()) return dtype_type;
    auto dtype = call(dtype_type.value().get(), {});
    if (!dtype.has_value()) return dtype;
    auto from_arrow = attribute(dtype.value().get(), "__from_arrow__");
    if (!from_arrow.has_value()) return from_arrow;
    return call(from_arrow.value().get(), {arrow});
}

// A Categorical of the labels' texts in their order, whatever the rows: an
// Arrow dictionary becomes one with its dictionary as the categories.
outcome<owned> pandas_categories(PyObject* arrow) {
    auto to_pandas = attribute(arrow, "to_pandas");
    if (!to_pandas.has_value()) return to_pandas;
    auto series = call(to_pandas.value().get(), {});
    if (!series.has_value()) return series;
    return attribute(series.value().get(), "array");
}

outcome<owned> for_pandas(PyObject* column, PyObject* answers, answer_type type) {
    auto chunked_array = module_attribute("pyarrow", "chunked_array");
    if (!chunked_array.has_value()) return chunked_array;
    auto arrow = call(chunked_array.value().get(), {answers});
    if (!arrow.has_value()) return arrow;
    auto values = type == answer_type::boolean ? pandas_values("BooleanDtype", arrow.value().get())
                  : type == answer_type::text  ? pandas_values("StringDtype", arrow.value().get())
                                               : pandas_categories(arrow.value().get());
    if (!values.has_value()) return values;
    auto series = module_attribute("pandas", "Series");
    if (!series.has_value()) return series;
    auto index = attribute(column, "index");
    if (!index.has_value()) return index;
    auto name = attribute(column, "name");
    if (!name.has_value()) return name;
    return call(series.value().get(), {values.value().get()}, {"index", "name", "copy"},
                {index.value().get(), name.value().get(), Py_False});
}

// Whether pyarrow reads `element` of an object Series as a missing row.
bool is_missing(PyObject* element, PyObject* na, PyObject* nat) {
    return element == Py_None || element == na || element == nat ||
           (PyFloat_Check(element) && std::isnan(PyFloat_AS_DOUBLE(element)));
}

// The first element of `column`, a pandas Series, that pyarrow cannot read as
// text or missing, named by its position.
error_value foreign_element(PyObject* column, error_value refused) {
    auto na = module_attribute("pandas", "NA");
    if (!na.has_value()) return std::move(na).error();
    auto nat = module_attribute("pandas", "NaT");
    if (!nat.has_value()) return std::move(nat).error();
    const owned items(PySequence_Fast(column, "expected a sequence"));
    if (!items) return fetch_pending_exception();
    const Py_ssize_t size = PySequence_Fast_GET_SIZE(items.get());
    for (Py_ssize_t i = 0; i < size; ++i) {
        PyObject* element = PySequence_Fast_GET_ITEM(items.get(), i);
        if (!PyUnicode_Check(element) && !is_missing(element, na.value().get(), nat.value().get()))
            return error_value::pending(PyExc_TypeError, element_type_message(i, element));
    }
    return refused;
}

}  // namespace

error_value explain_refusal(PyObject* column, origin from, error_value refused) {
    if (!from.is(library::pandas, "Series")) return refused;
    owned exception = std::move(refused).into_exception();
    // pandas exports through pyarrow, which a pandas user may not have.
    if (PyErr_GivenExceptionMatches(exception.get(), PyExc_ImportError))
        return add_note(error_value::exception(std::move(exception)), pandas_needs_pyarrow_note());
    // Only pyarrow's own refusal: the module's errors say what they mean.
    // pyarrow raised it, so it is imported: looked up, not imported anew
    // (None where an import of it was blocked).
    const owned name(require_object(PyUnicode_FromString("pyarrow")));
    const owned pyarrow(PyImport_GetModule(name.get()));
    if (!pyarrow || pyarrow.get() == Py_None) {
        if (PyErr_Occurred()) return fetch_pending_exception();
        return error_value::exception(std::move(exception));
    }
    auto arrow_type_error = attribute(pyarrow.get(), "ArrowTypeError");
    if (!arrow_type_error.has_value()) return std::move(arrow_type_error).error();
    if (!PyErr_GivenExceptionMatches(exception.get(), arrow_type_error.value().get()))
        return error_value::exception(std::move(exception));
    return foreign_element(column, error_value::exception(std::move(exception)));
}

outcome<owned> in_container_of(PyObject* column, origin from, arrow_export via, owned answers, answer_type type,
                               PyObject* texts) {
    if (from.package == library::pyarrow) return for_pyarrow(via, answers.get());
    if (from.is(library::polars, "Series")) return for_polars(column, answers.get(), type, texts);
    if (from.is(library::pandas, "Series")) return for_pandas(column, answers.get(), type);
    return answers;
}

}  // namespace dakvolm::columns
