// Columns that are numpy arrays of text: fixed-width str ("<U") and
// StringDType, read in place.
#pragma once

#include <Python.h>

#include <span>
#include <string_view>

#include "checks/cleaners.hpp"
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

// A numpy bool array of the shape of `column`, which is_numpy_text, with
// `check`'s answer for each element, False for a missing one: for a check
// with options, an element at a time.
outcome<PyObject*> check_numpy(PyObject* column, check_function check);

// A numpy StringDType array of the shape of `column`, which is_numpy_text,
// with the text (of `texts`) of each element's label. A StringDType array's
// dtype is kept, and a missing element is its missing value; a "<U" array
// gets the default StringDType, and a missing element the empty text's label.
outcome<PyObject*> label_numpy(PyObject* column, label_function label, std::span<const std::string_view> texts);

// A numpy StringDType array of the shape of `column`, which is_numpy_text,
// with each valid element's form from `clean`, and the missing value for the
// others and for missing ones: the input's where it is a StringDType with
// one, else None.
outcome<PyObject*> clean_numpy(PyObject* column, clean_function clean);

}  // namespace dakvolm::columns
