// Error values: ordinary failures on their way to Python, raised by the guard.
#pragma once

#include <Python.h>

#include <string_view>
#include <utility>
#include <variant>

#include "ownership.hpp"

namespace dakvolm {

class error_value {
public:
    // An exception of `type` (one of the interpreter's own, which live for
    // the process) whose argument is `message` as a str. No object exists
    // until it is raised.
    static error_value pending(PyObject* type, message_text message) noexcept {
        return error_value(pending_message{type, std::move(message)});
    }
    // NativePanic with `message`: its argument is a 1-tuple of the message,
    // and the type, which is made on first need, is looked up when raised.
    static error_value panic(message_text message) noexcept { return error_value(pending_panic{std::move(message)}); }
    // The TypeError "'<type>' object is not an instance of '<expected>'" for
    // `object` (borrowed here, held until then); formatted when raised.
    static error_value wrong_type(PyObject* object, std::string_view expected) noexcept {
        return error_value(pending_wrong_type{owned::borrow(object), expected});
    }
    // An exception instance already made by the interpreter.
    static error_value exception(owned instance) noexcept { return error_value(std::move(instance)); }

    // Makes this error the interpreter's current exception. A pending error
    // whose argument cannot be made raises the null-result fault.
    void raise_into_interpreter() &&;

    // The exception object itself, created now for a pending error.
    owned into_exception() &&;

    // "<type>: <value>; traceback: <traceback>", for messages of faults that an
    // error caused.
    message_text describe() &&;

private:
    struct pending_message {
        PyObject* type;
        message_text message;
    };
    struct pending_panic {
        message_text message;
    };
    struct pending_wrong_type {
        owned object;
        std::string_view expected;
    };
    using form = std::variant<pending_message, pending_panic, pending_wrong_type, owned>;

    explicit error_value(form f) noexcept : form_(std::move(f)) {}

    form form_;
};

// Takes the interpreter's current exception and clears it; when none is set,
// a pending SystemError stands in for it.
error_value fetch_pending_exception() noexcept;

// Either a result or the error value that replaces it.
template <class T>
class outcome {
public:
    outcome(T result) noexcept : state_(std::in_place_index<0>, std::move(result)) {}
    outcome(error_value error) noexcept : state_(std::in_place_index<1>, std::move(error)) {}

    bool has_value() const noexcept { return state_.index() == 0; }
    T& value() noexcept { return *std::get_if<0>(&state_); }
    error_value error() && noexcept { return std::move(*std::get_if<1>(&state_)); }

private:
    std::variant<T, error_value> state_;
};

}  // namespace dakvolm
