// A move-only owner of one strong reference to a Python object.
#pragma once

#include <Python.h>

#include <utility>

namespace dakvolm {

inline PyThreadState* current_thread_state() noexcept {
#if PY_VERSION_HEX >= 0x030D0000
    return PyThreadState_GetUnchecked();
#else
    return _PyThreadState_UncheckedGet();
#endif
}

// Owns the reference it is given and releases it when it goes. Borrowed
// references stay raw `PyObject*`; `owned::borrow` takes a new reference.
class owned {
public:
    owned() noexcept = default;
    // Takes over `new_reference`, which may be NULL (a failed interpreter call).
    explicit owned(PyObject* new_reference) noexcept : object_(new_reference) {}
    static owned borrow(PyObject* object) noexcept { return owned(Py_XNewRef(object)); }

    owned(owned&& other) noexcept : object_(other.release()) {}
    owned& operator=(owned&& other) noexcept {
        owned(std::move(other)).swap(*this);
        return *this;
    }
    owned(const owned&) = delete;
    owned& operator=(const owned&) = delete;
    // Not noexcept: releasing may run Python code (a __del__), during which
    // the interpreter may end the thread (see thread_ending). A thread ended
    // that way unwinds detached from its thread state, without the lock; what
    // it holds then stays held, as the interpreter's own frames leave theirs,
    // since touching an object without the lock races with finalization.
    ~owned() noexcept(false) {
        if (object_ != nullptr && current_thread_state() != nullptr) Py_DECREF(object_);
    }

    PyObject* get() const noexcept { return object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }
    // Hands the reference to the caller, who then owns it.
    [[nodiscard]] PyObject* release() noexcept { return std::exchange(object_, nullptr); }
    void swap(owned& other) noexcept { std::swap(object_, other.object_); }

private:
    PyObject* object_ = nullptr;
};

}  // namespace dakvolm
