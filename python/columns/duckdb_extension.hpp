// dakvolm_columns.load_duckdb_extension: the DuckDB extension that ships
// beside this module, loaded into a DuckDB connection.
#pragma once

#include <Python.h>

#include "interpreter/errors.hpp"

namespace dakvolm::columns {

// connection.load_extension(<this module's folder>/dakvolm.duckdb_extension):
// None once loaded. A connection that refuses unsigned extensions raises
// DuckDB's own error with a note that says how to allow them; an install
// built without the extension is a FileNotFoundError that says so.
outcome<PyObject*> load_duckdb_extension(PyObject* module, PyObject* connection);

}  // namespace dakvolm::columns
