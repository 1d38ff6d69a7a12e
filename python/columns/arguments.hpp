// Binding a call of a column function: the column, by position or keyword,
// and its options, by keyword only.
#pragma once

#include <Python.h>

#include "interpreter/binding.hpp"

namespace dakvolm::columns {

struct column_call {
    PyObject* column = nullptr;  // borrowed from the caller's vector
    bool pad_zeros = false;
};

// Binds a fast call to `spec`'s column and, where `pads`, the keyword-only
// `pad_zeros`, which is True or False (a bool, not any value that is true:
// "no" is true).
outcome<column_call> bind_column(const signature_spec& spec, bool pads, PyObject* const* args, Py_ssize_t nargs,
                                 PyObject* kwnames);

// What generate_<identifier>_vorn is called with.
struct generate_call {
    Py_ssize_t count = 0;
    unsigned long long seed = 0;
    bool letters = true;
};

// Binds generate's call: `n` (an int, 0 or more), by position or keyword,
// then `seed` (any int, taken modulo 2**64) and, where `letters` is offered,
// `letters` (a bool), by keyword only.
outcome<generate_call> bind_generate(std::string_view function_name, bool offers_letters, PyObject* args,
                                     PyObject* kwargs);

}  // namespace dakvolm::columns
