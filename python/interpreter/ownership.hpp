// Who owns what: the owner of Python references, and the module's own memory.
#pragma once

#include <Python.h>

#include <cstddef>
#include <cstdlib>
#include <string>
#include <utility>

namespace dakvolm {

// The calling thread's interpreter state, or NULL while it is detached (it
// then holds no interpreter lock).
inline PyThreadState* current_thread_state() noexcept {
#if PY_VERSION_HEX >= 0x030D0000
    return PyThreadState_GetUnchecked();
#else
    return _PyThreadState_UncheckedGet();
#endif
}

// A move-only owner of one strong reference. Borrowed references stay raw
// `PyObject*`; `owned::borrow` takes a new reference.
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

// Writes "memory allocation of <size> bytes failed" to file descriptor 2 and
// ends the process at once: no unwinding, no cleanup, no MemoryError.
[[noreturn]] void end_on_allocation_failure(std::size_t size) noexcept;

// Allocates with malloc; a failure ends the process instead of throwing, so
// exhausted memory of our own never unwinds through interpreter frames.
template <class T>
struct own_allocator {
    using value_type = T;

    own_allocator() noexcept = default;
    template <class U>
    own_allocator(const own_allocator<U>&) noexcept {}

    T* allocate(std::size_t n) noexcept {
        const std::size_t bytes = n * sizeof(T);
        void* memory = std::malloc(bytes);
        if (memory == nullptr) end_on_allocation_failure(bytes);
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, std::size_t) noexcept { std::free(memory); }

    friend bool operator==(own_allocator, own_allocator) noexcept { return true; }
};

// A message on its way to a caller: UTF-8, owned, in our own memory.
using message_text = std::basic_string<char, std::char_traits<char>, own_allocator<char>>;

}  // namespace dakvolm
