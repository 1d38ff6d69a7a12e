// The one boundary between the interpreter and our code: faults, their
// reports, NativePanic, and the guard that contains them.
#include "guard.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

#if defined(__unix__) || defined(__APPLE__)
#include <pthread.h>
#endif

#include "messages.hpp"

namespace dakvolm {

namespace {

// The operating system's name of the calling thread, or "<unnamed>".
void name_current_thread(char (&name)[64]) noexcept {
    name[0] = '\0';
#if defined(__linux__) || defined(__APPLE__)
    pthread_getname_np(pthread_self(), name, sizeof name);
#endif
    if (name[0] == '\0') std::snprintf(name, sizeof name, "<unnamed>");
}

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

void write_fault_report(std::string_view message, std::source_location where) noexcept {
    char thread[64];
    name_current_thread(thread);
    // One call on the unbuffered C stream: one write, however the threads interleave.
    std::fprintf(stderr, fault_report_format, thread, where.file_name(), static_cast<unsigned>(where.line()),
                 static_cast<unsigned>(where.column()), static_cast<int>(message.size()), message.data());
}

void raise_fault(std::string_view message, std::source_location where) {
    write_fault_report(message, where);
    throw fault(message_text(message));
}

void fault_on_null_result(std::source_location where) {
    if (PyErr_Occurred()) {
        // Taken and set again so that the hook sees it as the current exception.
        PyErr_SetRaisedException(PyErr_GetRaisedException());
        PyErr_WriteUnraisable(nullptr);
    }
    raise_fault(null_result_message, where);
}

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
    PyObject* type = PyErr_NewExceptionWithDoc(native_panic_name, native_panic_doc, base.get(), nullptr);
    if (type == nullptr)
        raise_fault(concat(type_creation_failed_message, ": ", fetch_pending_exception().describe()));
    native_panic.store(type, std::memory_order_release);
    return type;
}

namespace guard_detail {

error_value contain_fault(const fault& contained) noexcept { return error_value::panic(contained.message()); }

error_value contain_allocation_failure() noexcept {
    // The interpreter's own MemoryError instance, which needs no memory.
    PyErr_NoMemory();
    return fetch_pending_exception();
}

error_value contain_foreign_exception() noexcept {
    // Nothing reported this one when it was thrown.
    write_fault_report(generic_fault_message, std::source_location::current());
    return error_value::panic(message_text(generic_fault_message));
}

[[gnu::no_sanitize("null")]] void raise_at_boundary(error_value error) {
    try {
        std::move(error).raise_into_interpreter();
    } catch (const thread_ending&) {
        throw;
    } catch (...) {
        write_fault_report(uncaught_fault_message, std::source_location::current());
        std::abort();
    }
}

}  // namespace guard_detail

}  // namespace dakvolm
