// The library of a column's type, from its module's top-level package.
#include "library.hpp"

#include "interpreter/ownership.hpp"

namespace dakvolm::columns {

origin origin_of(PyObject* column) {
    PyTypeObject* type = Py_TYPE(column);
    const owned module(PyObject_GetAttrString(reinterpret_cast<PyObject*>(type), "__module__"));
    if (!module || !PyUnicode_Check(module.get())) {
        PyErr_Clear();
        return {};
    }
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(module.get(), &size);
    if (data == nullptr) {
        PyErr_Clear();
        return {};
    }
    const std::string_view module_name(data, static_cast<std::size_t>(size));
    const std::string_view package = module_name.substr(0, module_name.find('.'));
    // tp_name lives as long as the type: a class's is its own name, an
    // extension type's its module's too.
    std::string_view name(type->tp_name);
    name = name.substr(name.rfind('.') + 1);
    if (package == "pyarrow") return {library::pyarrow, name};
    if (package == "polars") return {library::polars, name};
    if (package == "pandas") return {library::pandas, name};
    if (package == "duckdb" || package == "_duckdb") return {library::duckdb, name};
    if (package == "numpy") return {library::numpy, name};
    return {library::other, name};
}

}  // namespace dakvolm::columns
