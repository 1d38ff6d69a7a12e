// Error values: ordinary failures on their way to Python, raised by the guard.
#include "errors.hpp"

#include "guard.hpp"
#include "messages.hpp"

namespace dakvolm {

namespace {

// Merges the lambdas into one overload set, from which std::visit picks by the alternative held;
// an alternative that no lambda accepts does not compile.
template <class... Forms>
struct overloaded : Forms... {
    using Forms::operator()...;
};

// repr() of `object` as UTF-8, or a stand-in when even that fails.
message_text describe_object(PyObject* object) {
    if (object == nullptr) return message_text("None");
    const owned shown(PyObject_Repr(object));
    if (!shown) {
        // Cleared so that a failing repr does not leave a second exception set while the first is
        // being described.
        PyErr_Clear();
        return message_text("<unprintable>");
    }
    return display_text(shown.get());
}

owned make_str(const message_text& message) {
    return owned(require_object(PyUnicode_FromStringAndSize(message.data(), std::ssize(message))));
}

}  // namespace

// Consumes the error: a held instance gives up its reference to the interpreter, so a second call
// would have none to hand over.
void error_value::raise_into_interpreter() && {
    std::visit(overloaded{
                   [](pending_message& error) { PyErr_SetObject(error.type, make_str(error.message).get()); },
                   [](pending_panic& error) {
                       PyObject* type = native_panic_type();
                       // The tuple holds its own reference to the str, so the temporary may go.
                       // PyErr_SetObject spreads a tuple into the constructor's arguments.
                       const owned argument(require_object(PyTuple_Pack(1, make_str(error.message).get())));
                       PyErr_SetObject(type, argument.get());
                   },
                   [](pending_wrong_type& error) {
                       const owned argument = make_str(wrong_type_message(error.object.get(), error.expected));
                       PyErr_SetObject(PyExc_TypeError, argument.get());
                   },
                   [](owned& instance) { PyErr_SetRaisedException(instance.release()); },
               },
               form_);
}

owned error_value::into_exception() && {
    if (auto* instance = std::get_if<owned>(&form_)) return std::move(*instance);
    // A pending form becomes an instance by being raised and taken back, which discards any
    // exception already set and leaves none.
    std::move(*this).raise_into_interpreter();
    return owned(PyErr_GetRaisedException());
}

message_text error_value::describe() && {
    const owned instance = std::move(*this).into_exception();
    PyObject* type = reinterpret_cast<PyObject*>(Py_TYPE(instance.get()));
    // Null for an exception never raised through a frame: a pending ValueError of "x" reads
    // "<class 'ValueError'>: ValueError('x'); traceback: None".
    const owned traceback(PyException_GetTraceback(instance.get()));
    return concat(describe_object(type), ": ", describe_object(instance.get()),
                  "; traceback: ", describe_object(traceback.get()));
}

error_value fetch_pending_exception() noexcept {
    if (PyObject* instance = PyErr_GetRaisedException()) return error_value::exception(owned(instance));
    return error_value::pending(PyExc_SystemError, message_text(no_exception_set_message));
}

}  // namespace dakvolm
