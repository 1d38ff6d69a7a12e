// The one boundary between the interpreter and the module's own code.
#include "fault_guard.hpp"

#include <atomic>
#include <cstdlib>
#include <thread>

#if defined(__unix__) || defined(__APPLE__)
#include <pthread.h>
#endif

namespace dakvolm {

namespace {

constexpr const char* native_panic_doc =
    "\n"
    "The exception raised when the compiled code of the module, called from Python, panics.\n"
    "\n"
    "Like SystemExit, it derives from BaseException rather than Exception, so that it usually "
    "propagates all the way up the stack and makes the interpreter exit.\n";

constexpr std::string_view generic_fault_message = "the module's compiled code panicked";

std::atomic<PyObject*> native_panic;

// Set while one thread creates the type. A flag rather than a mutex: fork()
// copies a held mutex into the child, where no thread is left to release it.
std::atomic<bool> creating;

#if defined(__unix__) || defined(__APPLE__)
// The child of fork() runs only the thread that forked, so a creation that
// another thread had in hand did not come along: the child may start its own.
[[maybe_unused]] const int forget_creation_in_child =
    pthread_atfork(nullptr, nullptr, [] { creating.store(false, std::memory_order_relaxed); });
#endif

// Clears `creating` when the creator is done, by whatever path it leaves.
struct creation_claim {
    creation_claim() = default;
    creation_claim(const creation_claim&) = delete;
    creation_claim& operator=(const creation_claim&) = delete;
    ~creation_claim() { creating.store(false, std::memory_order_release); }
};

}  // namespace

PyObject* native_panic_type() {
    if (PyObject* type = native_panic.load(std::memory_order_acquire)) [[likely]]
        return type;
    for (bool expected = false; !creating.compare_exchange_strong(expected, true, std::memory_order_acq_rel);
         expected = false) {
        // Another thread is creating it. Waiting lets go of the interpreter
        // lock, which that thread may need to finish.
        PyThreadState* thread_state = PyEval_SaveThread();
        std::this_thread::yield();
        PyEval_RestoreThread(thread_state);
        if (PyObject* type = native_panic.load(std::memory_order_acquire)) return type;
    }
    const creation_claim claim;
    // Made by a thread that finished between the first look and the claim.
    if (PyObject* type = native_panic.load(std::memory_order_acquire)) return type;

    const owned base = owned::borrow(PyExc_BaseException);
    PyObject* type = PyErr_NewExceptionWithDoc("native_runtime.NativePanic", native_panic_doc, base.get(), nullptr);
    if (type == nullptr)
        raise_fault(concat("Failed to initialize new exception type.: ", fetch_pending_exception().describe()));
    native_panic.store(type, std::memory_order_release);
    return type;
}

namespace guard_detail {

error_value contain_fault(const fault& contained) noexcept {
    return error_value::pending(native_panic_type, contained.message(), true);
}

error_value contain_foreign_exception() noexcept {
    // Nothing reported this one when it was thrown.
    write_fault_report(generic_fault_message, std::source_location::current());
    return error_value::pending(native_panic_type, text(generic_fault_message), true);
}

void end_at_boundary() noexcept {
    write_fault_report("uncaught panic at ffi boundary", std::source_location::current());
    std::abort();
}

}  // namespace guard_detail

}  // namespace dakvolm
