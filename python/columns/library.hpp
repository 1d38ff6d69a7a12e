// Which library a column comes from, by its type: what its answers come back
// as, and how a message tells its user to mend what they passed.
#pragma once

#include <Python.h>

#include <string_view>

namespace dakvolm::columns {

enum class library { other, pyarrow, polars, pandas, duckdb, numpy };

struct origin {
    // The top-level package of the type's module.
    library package = library::other;
    // The type's own name: "Series", "LazyFrame" for a class.
    std::string_view type;

    bool is(library l, std::string_view name) const noexcept { return package == l && type == name; }
};

// Never fails: a type whose module cannot be read is of no library.
origin origin_of(PyObject* column);

}  // namespace dakvolm::columns
