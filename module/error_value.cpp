// Error values: ordinary failures on their way to Python, raised by the guard.
#include "error_value.hpp"

#include "fault.hpp"
#include "messages.hpp"

namespace dakvolm {

namespace {

// Carries a failure as a value until it must become a Python exception. raise_into_interpreter
// visits the stored form and sets the matching exception; into_exception raises and at once takes
// the instance back, and describe renders that instance as text. These three consume the error
// value, while fetch_pending_exception goes the other way and empties the interpreter's error
// indicator into one.
template <class... Forms>
struct overloaded : Forms... {
    using Forms::operator()...;
};

PyObject* system_error_type() noexcept { return PyExc_SystemError; }

// repr() of `object` as UTF-8, or a stand-in when even that fails.
text describe_object(PyObject* object) {
    if (object == nullptr) return text("None");
    const owned shown(PyObject_Repr(object));
    if (!shown) {
        // A failed repr() leaves its own exception set, which must not outlive this call.
        PyErr_Clear();
        return text("<unprintable>");
    }
    return display_text(shown.get());
}

}  // namespace

void error_value::raise_into_interpreter() && {
    std::visit(overloaded{
                   [](pending_message& error) {
                       const owned type = owned::borrow(error.type());
                       owned argument(require_object(
                           PyUnicode_FromStringAndSize(error.message.data(), std::ssize(error.message))));
                       // PyErr_SetObject spreads a tuple over the constructor's arguments, so
                       // ("x",) calls type("x"). The tuple holds its own reference, so the
                       // assignment may drop the old one.
                       if (error.in_tuple) argument = owned(require_object(PyTuple_Pack(1, argument.get())));
                       PyErr_SetObject(type.get(), argument.get());
                   },
                   [](pending_wrong_type& error) {
                       const text message = wrong_type_message(error.object.get(), error.expected);
                       const owned argument(
                           require_object(PyUnicode_FromStringAndSize(message.data(), std::ssize(message))));
                       PyErr_SetObject(PyExc_TypeError, argument.get());
                   },
                   [](owned& instance) { PyErr_SetRaisedException(instance.release()); },
               },
               form_);
}

owned error_value::into_exception() && {
    if (auto* instance = std::get_if<owned>(&form_)) return std::move(*instance);
    // Setting and fetching makes the interpreter build the instance, and leaves no exception set.
    std::move(*this).raise_into_interpreter();
    return owned(PyErr_GetRaisedException());
}

// A ValueError('x') never raised in Python code ends in "; traceback: None", since its null
// traceback is shown as None.
text error_value::describe() && {
    const owned instance = std::move(*this).into_exception();
    PyObject* type = reinterpret_cast<PyObject*>(Py_TYPE(instance.get()));
    const owned traceback(PyException_GetTraceback(instance.get()));
    return concat(describe_object(type), ": ", describe_object(instance.get()),
                  "; traceback: ", describe_object(traceback.get()));
}

error_value fetch_pending_exception() noexcept {
    if (PyObject* instance = PyErr_GetRaisedException()) return error_value::exception(owned(instance));
    return error_value::pending(system_error_type, text(no_exception_set_message));
}

}  // namespace dakvolm
