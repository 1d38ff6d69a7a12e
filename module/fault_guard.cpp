// The one boundary between the interpreter and the module's own code.
#include "fault_guard.hpp"

#include <atomic>
#include <cstdlib>
#include <mutex>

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
std::mutex native_panic_creation;

}  // namespace

PyObject* native_panic_type() {
    if (PyObject* type = native_panic.load(std::memory_order_acquire)) [[likely]]
        return type;
    // The creating thread may need the interpreter lock to finish (creating a
    // type runs interpreter code), so nobody waits for the mutex holding it.
    PyThreadState* thread_state = PyEval_SaveThread();
    const std::lock_guard creating(native_panic_creation);
    PyEval_RestoreThread(thread_state);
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
