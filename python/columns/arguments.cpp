// The column functions' binding: one positional column, keyword options.
#include "arguments.hpp"

#include "interpreter/guard.hpp"
#include "interpreter/messages.hpp"
#include "messages.hpp"

namespace dakvolm::columns {

namespace {

error_value binding_error(message_text message) {
    return error_value::pending(PyExc_TypeError, std::move(message));
}

// Compares by length and bytes, in UTF-8. A keyword that cannot be encoded, such as one with a
// lone surrogate, matches no name; its error is cleared so that the caller can report an
// unexpected keyword instead.
bool names(PyObject* keyword, std::string_view name) noexcept {
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(keyword, &size);
    if (data == nullptr) {
        PyErr_Clear();
        return false;
    }
    return std::string_view(data, static_cast<std::size_t>(size)) == name;
}

}  // namespace

// Keyword values follow the positional ones in `args`, in the order of `kwnames`. For f(col,
// pad_zeros=True), nargs is 1 and the value of keyword 0 is args[1].
outcome<column_call> bind_column(const signature_spec& spec, bool pads, PyObject* const* args, Py_ssize_t nargs,
                                 PyObject* kwnames) {
    if (nargs == 1 && kwnames == nullptr) [[likely]]
        return column_call{args[0], false};
    if (nargs > 1) return binding_error(too_many_positional_message(spec.function_name, nargs));
    column_call call{nargs == 1 ? args[0] : nullptr, false};
    const Py_ssize_t keywords = kwnames == nullptr ? 0 : PyTuple_GET_SIZE(kwnames);
    // Tells a repeated pad_zeros from a first one, which call.pad_zeros cannot do, as False is
    // also its default.
    bool padded = false;
    for (Py_ssize_t i = 0; i < keywords; ++i) {
        PyObject* keyword = PyTuple_GET_ITEM(kwnames, i);
        PyObject* value = args[nargs + i];
        if (names(keyword, spec.parameter_name)) {
            // Already set either by position or by an earlier keyword; both count as a second
            // value.
            if (call.column != nullptr)
                return binding_error(multiple_values_message(spec.function_name, spec.parameter_name));
            call.column = value;
        } else if (pads && names(keyword, "pad_zeros")) {
            if (padded) return binding_error(multiple_values_message(spec.function_name, "pad_zeros"));
            if (!PyBool_Check(value)) return binding_error(option_type_message("pad_zeros", value, "bool"));
            call.pad_zeros = value == Py_True;
            padded = true;
        } else {
            return binding_error(unexpected_keyword_message(spec.function_name, display_keyword(keyword)));
        }
    }
    if (call.column == nullptr)
        return binding_error(missing_argument_message(spec.function_name, spec.parameter_name));
    return call;
}

outcome<generate_call> bind_generate(std::string_view function_name, bool offers_letters, PyObject* args,
                                     PyObject* kwargs) {
    static const char* with_letters[] = {"n", "seed", "letters", nullptr};
    static const char* digits_alone[] = {"n", "seed", nullptr};
    // "n" reads a Py_ssize_t, "|" starts the optional arguments and "$" the keyword-only ones. "K"
    // converts without an overflow check, so a seed of -1 becomes 2**64 - 1. The text after ":"
    // names the function in error messages.
    const message_text format = concat(offers_letters ? "n|$KO:" : "n|$K:", function_name);
    generate_call call;
    // The default has to be a real bool: it passes through the check below when letters is omitted
    // or not offered, and call.letters is then true.
    PyObject* letters = Py_True;
    const int bound = offers_letters ? PyArg_ParseTupleAndKeywords(args, kwargs, format.c_str(),
                                                                   const_cast<char**>(with_letters), &call.count,
                                                                   &call.seed, &letters)
                                     : PyArg_ParseTupleAndKeywords(args, kwargs, format.c_str(),
                                                                   const_cast<char**>(digits_alone), &call.count,
                                                                   &call.seed);
    if (bound == 0) return fetch_pending_exception();
    // Parsing accepts negative counts, so they are refused here with a ValueError; 0 passes.
    if (call.count < 0) return error_value::pending(PyExc_ValueError, negative_count_message(function_name));
    if (!PyBool_Check(letters)) return binding_error(option_type_message("letters", letters, "bool"));
    call.letters = letters == Py_True;
    return call;
}

}  // namespace dakvolm::columns
