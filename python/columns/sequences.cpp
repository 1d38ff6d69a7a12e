// The loop over a sequence's elements, holding the interpreter lock: each
// element is a Python object.
#include "sequences.hpp"

#include "interpreter/binding.hpp"
#include "interpreter/guard.hpp"
#include "messages.hpp"
#include "interpreter/values.hpp"

namespace dakvolm::columns {

namespace {

// The list of `answer(text)` (a new reference) for each str of `column`.
template <class Answer>
outcome<PyObject*> answer_sequence(PyObject* column, Answer answer) {
    // A list or tuple as it is, anything else as a list of its elements.
    const owned items(PySequence_Fast(column, "expected a sequence"));
    if (!items) return fetch_pending_exception();
    const Py_ssize_t size = PySequence_Fast_GET_SIZE(items.get());
    // Sized by the caller: a failure is its MemoryError.
    owned result(PyList_New(size));
    if (!result) return fetch_pending_exception();
    for (Py_ssize_t i = 0; i < size; ++i) {
        // A list may change under us only through code we do not call.
        PyObject* element = PySequence_Fast_GET_ITEM(items.get(), i);
        PyObject* answered = nullptr;
        if (element == Py_None) {
            answered = Py_NewRef(Py_None);
        } else if (PyUnicode_Check(element) && PyUnicode_IS_COMPACT_ASCII(element)) {
            answered = answer(ascii_view(element));
        } else if (PyUnicode_Check(element)) {
            auto text = extract_text(element);
            if (!text.has_value()) return add_note(std::move(text).error(), element_note(i));
            answered = answer(text.value());
        } else {
            return error_value::pending(PyExc_TypeError, element_type_message(i, element));
        }
        PyList_SET_ITEM(result.get(), i, answered);
    }
    return result.release();
}

}  // namespace

bool is_sequence_column(PyObject* column) {
    return PySequence_Check(column) && !PyUnicode_Check(column) && !PyBytes_Check(column) &&
           !PyByteArray_Check(column);
}

outcome<PyObject*> validate_sequence(PyObject* column, check_function check) {
    return answer_sequence(column, [check](text_view text) { return answer(check(text)); });
}

outcome<PyObject*> label_sequence(PyObject* column, label_function label, PyObject* texts) {
    return answer_sequence(column, [label, texts](text_view text) {
        return Py_NewRef(PyTuple_GET_ITEM(texts, static_cast<Py_ssize_t>(label(text))));
    });
}

outcome<PyObject*> clean_sequence(PyObject* column, clean_function clean) {
    return answer_sequence(column, [clean](text_view text) -> PyObject* {
        char form[form_limit];
        const std::size_t size = clean(text, form);
        if (size == 0) return Py_NewRef(Py_None);
        return require_object(PyUnicode_DecodeASCII(form, static_cast<Py_ssize_t>(size), nullptr));
    });
}

}  // namespace dakvolm::columns
