// The one boundary between the interpreter and our code: faults, their
// reports, NativePanic, and the guard that contains them.
#pragma once

#include <Python.h>

#include <new>
#include <source_location>
#include <string_view>

#if defined(__GLIBCXX__)
#include <cxxabi.h>
#endif

#include "errors.hpp"
#include "ownership.hpp"

namespace dakvolm {

// What unwinds from raise_fault to fault_guard. Deliberately not derived from
// std::exception, so that the guard can tell our faults from anything else.
class fault {
public:
    explicit fault(message_text message) noexcept : message_(std::move(message)) {}
    const message_text& message() const noexcept { return message_; }

private:
    message_text message_;
};

// Writes a fault report straight to file descriptor 2 (not sys.stderr): an
// empty line, the current thread and `where`, then `message`.
void write_fault_report(std::string_view message, std::source_location where) noexcept;

// Reports the fault, then unwinds to the nearest fault_guard.
[[noreturn]] void raise_fault(std::string_view message,
                              std::source_location where = std::source_location::current());

// For an interpreter call that returned NULL where an object is required:
// the pending exception, if any, goes to the unraisable hook, then the fault
// "PyObject pointer is null" is raised.
[[noreturn]] void fault_on_null_result(std::source_location where = std::source_location::current());

// Takes over `result`, a new reference from an interpreter call, raising the
// null-result fault when the call failed.
inline PyObject* require_object(PyObject* result,
                                std::source_location where = std::source_location::current()) {
    if (result == nullptr) fault_on_null_result(where);
    return result;
}

// The NativePanic exception type (borrowed; it lives as long as the process),
// created on the first call. Only a thread that has to wait for another one
// creating it lets go of the interpreter lock.
PyObject* native_panic_type();

// The unwinding with which the C library ends a thread (pthread_exit, which
// the interpreter calls on a daemon thread that wants the lock back during
// finalization). It is not a fault: it must leave every catch block rethrown
// and meet no noexcept frame, or the C library aborts the process. Only
// libstdc++ lets a catch block tell it apart.
#if defined(__GLIBCXX__)
using thread_ending = abi::__forced_unwind;
#else
struct thread_ending {};
#endif

// UBSan's null check misreads the catch of a thread_ending, which carries
// no object, so the two catch sites are exempt from it.
namespace guard_detail {
error_value contain_fault(const fault& contained) noexcept;
// Only an allocation sized by the caller's data throws std::bad_alloc (our
// own end the process): it is the caller's MemoryError.
error_value contain_allocation_failure() noexcept;
error_value contain_foreign_exception() noexcept;

// Step 1 of the guard, the only protected one: runs the work and turns a
// fault, a failed allocation, or any other exception, into an error value.
template <class Result, class Work>
[[gnu::no_sanitize("null")]] outcome<Result> run_contained(Work& work) {
    try {
        return work();
    } catch (const thread_ending&) {
        throw;
    } catch (const fault& contained) {
        return contain_fault(contained);
    } catch (const std::bad_alloc&) {
        return contain_allocation_failure();
    } catch (...) {
        return contain_foreign_exception();
    }
}

// Step 2 for an error: raises it into the interpreter. A fault here can no
// longer be reported in order, so it ends the process.
void raise_at_boundary(error_value error);
}  // namespace guard_detail

// Runs `work` (which yields outcome<Result>) and hands its result back, or
// raises its error value into the interpreter and returns `error_signal`.
// The work must leave no exception set when it yields a result, and none
// when it yields an error value or faults: the guard sets the one exception.
// A fault inside `work` becomes NativePanic with the fault's message. On the
// success path this adds no allocation, no lock and no interpreter call. Not
// noexcept, and neither are the entries that call it: a thread_ending passes
// through.
template <class Result, class Work>
Result fault_guard(Work&& work, Result error_signal) {
    auto result = guard_detail::run_contained<Result>(work);
    if (result.has_value()) [[likely]]
        return result.value();
    guard_detail::raise_at_boundary(std::move(result).error());
    return error_signal;
}

}  // namespace dakvolm
