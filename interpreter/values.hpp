// The values both modules read and give back: the text of a str, the answer.
#pragma once

#include <Python.h>

#include <cstdint>

#include "checks/normalized_id.hpp"
#include "errors.hpp"

namespace dakvolm {

// The interpreter's own UTF-8 form of `object` if it is a str (a subclass's
// stored characters, never its __str__), borrowed for as long as the object
// lives; a wrong-type error otherwise, or the conversion's own exception.
inline outcome<text_view> extract_text(PyObject* object) noexcept {
    if (!PyUnicode_Check(object)) [[unlikely]]
        return error_value::wrong_type(object, "str");
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(object, &size);
    if (data == nullptr) [[unlikely]]
        return error_value::exception(owned(PyErr_GetRaisedException()));
    return text_view(data, static_cast<std::size_t>(size));
}

// The answer as a new reference. Chosen by masking the two addresses, since
// compilers turn `valid ? Py_True : Py_False` into a branch, which real,
// mixed data mispredicts about every other call.
inline PyObject* answer(bool valid) noexcept {
    const auto yes = reinterpret_cast<std::uintptr_t>(Py_True);
    const auto no = reinterpret_cast<std::uintptr_t>(Py_False);
    return Py_NewRef(reinterpret_cast<PyObject*>(no ^ ((yes ^ no) & (0 - static_cast<std::uintptr_t>(valid)))));
}

// The characters of a compact ASCII str, in place after its header: they are
// its UTF-8 form, the bytes PyUnicode_AsUTF8AndSize would return.
inline text_view ascii_view(PyObject* text) noexcept {
    return text_view(reinterpret_cast<const char*>(reinterpret_cast<PyASCIIObject*>(text) + 1),
                     static_cast<std::size_t>(PyUnicode_GET_LENGTH(text)));
}

}  // namespace dakvolm
