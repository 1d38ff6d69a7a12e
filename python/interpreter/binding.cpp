// The slow paths of binding: every call shape but one positional argument, and the notes.
#include "binding.hpp"

#include "guard.hpp"
#include "messages.hpp"

namespace dakvolm {

namespace {

error_value binding_error(message_text message) noexcept {
    return error_value::pending(PyExc_TypeError, std::move(message));
}

// Compares UTF-8 bytes; a name with no UTF-8 form (a lone surrogate) matches nothing.
bool names_parameter(PyObject* keyword, std::string_view parameter_name) noexcept {
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(keyword, &size);
    if (data == nullptr) {
        PyErr_Clear();
        return false;
    }
    return std::string_view(data, static_cast<std::size_t>(size)) == parameter_name;
}

// Whether `exception` already carries `note`: the interpreter hands out one
// last-resort MemoryError instance when all its spare ones are held, and a
// note added to it on every call would grow without end.
bool carries_note(PyObject* exception, PyObject* note) {
    const owned notes(PyObject_GetAttrString(exception, "__notes__"));
    if (!notes || !PyList_Check(notes.get())) {
        PyErr_Clear();
        return false;
    }
    const int found = PySequence_Contains(notes.get(), note);
    if (found < 0) PyErr_Clear();
    return found == 1;
}

}  // namespace

outcome<PyObject*> bind_general(const signature_spec& spec, PyObject* const* args, Py_ssize_t nargs,
                                PyObject* kwnames) {
    if (nargs > 1) return binding_error(too_many_positional_message(spec.function_name, nargs));
    PyObject* slot = nargs == 1 ? args[0] : nullptr;
    const Py_ssize_t keywords = kwnames == nullptr ? 0 : PyTuple_GET_SIZE(kwnames);
    for (Py_ssize_t i = 0; i < keywords; ++i) {
        PyObject* keyword = PyTuple_GET_ITEM(kwnames, i);
        if (!names_parameter(keyword, spec.parameter_name))
            return binding_error(unexpected_keyword_message(spec.function_name, display_keyword(keyword)));
        if (slot != nullptr) return binding_error(multiple_values_message(spec.function_name, spec.parameter_name));
        slot = args[nargs + i];
    }
    if (slot == nullptr) return binding_error(missing_argument_message(spec.function_name, spec.parameter_name));
    return slot;
}

error_value add_note(error_value error, const message_text& note) {
    const owned note_object(require_object(PyUnicode_FromStringAndSize(note.data(), std::ssize(note))));
    owned exception = std::move(error).into_exception();
    if (carries_note(exception.get(), note_object.get())) return error_value::exception(std::move(exception));
    const owned method_name(require_object(PyUnicode_FromString("add_note")));
    PyObject* call[] = {exception.get(), note_object.get()};
    const owned added(PyObject_VectorcallMethod(method_name.get(), call, 2, nullptr));
    if (!added) PyErr_Clear();
    return error_value::exception(std::move(exception));
}

error_value add_parameter_note(error_value error, std::string_view parameter_name) {
    return add_note(std::move(error), parameter_note(parameter_name));
}

}  // namespace dakvolm
