// Faults: internal failures that abandon the work and unwind to the guard.
#include "fault.hpp"

#include <cstdio>

#if defined(__linux__) || defined(__APPLE__)
#include <pthread.h>
#endif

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

}  // namespace

void write_fault_report(std::string_view message, std::source_location where) noexcept {
    char thread[64];
    name_current_thread(thread);
    // One call on the unbuffered C stream: one write, however the threads interleave.
    std::fprintf(stderr, "\nthread '%s' panicked at %s:%u:%u:\n%.*s\n", thread, where.file_name(),
                 static_cast<unsigned>(where.line()), static_cast<unsigned>(where.column()),
                 static_cast<int>(message.size()), message.data());
}

void raise_fault(std::string_view message, std::source_location where) {
    write_fault_report(message, where);
    throw fault(text(message));
}

void fault_on_null_result(std::source_location where) {
    if (PyErr_Occurred()) {
        // Taken and set again so that the hook sees it as the current exception.
        PyErr_SetRaisedException(PyErr_GetRaisedException());
        PyErr_WriteUnraisable(nullptr);
    }
    raise_fault("PyObject pointer is null", where);
}

}  // namespace dakvolm
