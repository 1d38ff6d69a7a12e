// The one boundary between the interpreter and the module's own code.
#pragma once

#include <Python.h>

#if defined(__GLIBCXX__)
#include <cxxabi.h>
#endif

#include "error_value.hpp"
#include "fault.hpp"

namespace dakvolm {

// The NativePanic exception type (borrowed; it lives as long as the process),
// created on the first call. Waiting for another thread that is creating it
// releases the interpreter lock.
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

namespace guard_detail {
error_value contain_fault(const fault& contained) noexcept;
error_value contain_foreign_exception() noexcept;
[[noreturn]] void end_at_boundary() noexcept;
}  // namespace guard_detail

// Runs `work` (which yields outcome<Result>) and hands its result back, or
// raises its error value into the interpreter and returns `error_signal`.
// A fault inside `work` becomes NativePanic with the fault's message. Only
// running the work is protected: a fault while raising ends the process,
// since an exception can then no longer be reported in order. On the success
// path this adds no allocation, no lock and no interpreter call. Not noexcept,
// and neither are the entries that call it: a thread_ending passes through.
template <class Result, class Work>
Result fault_guard(Work&& work, Result error_signal) {
    auto result = [&]() -> outcome<Result> {
        try {
            return work();
        } catch (const thread_ending&) {
            throw;
        } catch (const fault& contained) {
            return guard_detail::contain_fault(contained);
        } catch (...) {
            return guard_detail::contain_foreign_exception();
        }
    }();
    if (result.has_value()) [[likely]]
        return result.value();
    try {
        std::move(result).error().raise_into_interpreter();
    } catch (const thread_ending&) {
        throw;
    } catch (...) {
        guard_detail::end_at_boundary();
    }
    return error_signal;
}

}  // namespace dakvolm
