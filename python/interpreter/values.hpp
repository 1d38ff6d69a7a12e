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
// mixed data mispredicts about every other call. True and False are
// immortal on every interpreter this builds for, so a new reference to
// either is the pointer itself, as Py_RETURN_TRUE gives it: counting it
// would put a load and a store of the count on the chain from the text to
// the caller.
static_assert(PY_VERSION_HEX >= 0x030C0000, "True and False are immortal from 3.12 on");
inline PyObject* answer(bool valid) noexcept {
    const auto yes = reinterpret_cast<std::uintptr_t>(Py_True);
    const auto no = reinterpret_cast<std::uintptr_t>(Py_False);
    return reinterpret_cast<PyObject*>(no ^ ((yes ^ no) & (0 - static_cast<std::uintptr_t>(valid))));
}

// The characters of a compact ASCII str, in place after its header: they are
// its UTF-8 form, the bytes PyUnicode_AsUTF8AndSize would return.
inline text_view ascii_view(PyObject* text) noexcept {
    return text_view(reinterpret_cast<const char*>(reinterpret_cast<PyASCIIObject*>(text) + 1),
                     static_cast<std::size_t>(PyUnicode_GET_LENGTH(text)));
}

}  // namespace dakvolm
