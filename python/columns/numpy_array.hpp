// Columns that are numpy arrays of text: fixed-width str ("<U") and
// StringDType, read in place.
#pragma once

#include <Python.h>

#include "checks/kernels.hpp"
#include "interpreter/errors.hpp"

namespace dakvolm::columns {

// Whether `column` is a numpy.ndarray (not a subclass, whose elements may mean
// something else: a masked array's) of "<U" or StringDType. numpy's C
// interface is loaded on the first such array; no other column imports numpy.
outcome<bool> is_numpy_text(PyObject* column);

// A numpy bool array of the shape of `column`, which is_numpy_text, with the
// answer of the best level's check of Id for each element. A missing StringDType element answers
// False: a bool array has no missing value, and a missing identifier is not a
// valid one. An element with a code point that is no character (a surrogate,
// or one past U+10FFFF) raises what its str would, with a note naming it.
template <class Id>
outcome<PyObject*> validate_numpy(PyObject* column);

#define DAKVOLM_NUMPY(id) extern template outcome<PyObject*> validate_numpy<id##_id>(PyObject*);
DAKVOLM_IDENTIFIERS(DAKVOLM_NUMPY)
#undef DAKVOLM_NUMPY

// A numpy StringDType array of the shape of `column`, which is_numpy_text,
// with the text of the reason of `explain` for each element. A StringDType
// array's dtype is kept, and a missing element is its missing value; a "<U"
// array gets the default StringDType.
outcome<PyObject*> explain_numpy(PyObject* column, explain_function explain);

}  // namespace dakvolm::columns
