// Faults: internal failures that abandon the work and unwind to the guard.
#pragma once

#include <Python.h>

#include <source_location>
#include <string_view>

#include "own_memory.hpp"

namespace dakvolm {

// What unwinds from raise_fault to fault_guard. Deliberately not derived from
// std::exception, so that the guard can tell our faults from anything else.
class fault {
public:
    explicit fault(text message) noexcept : message_(std::move(message)) {}
    const text& message() const noexcept { return message_; }

private:
    text message_;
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

}  // namespace dakvolm
