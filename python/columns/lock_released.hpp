// The interpreter lock let go while rows are checked, and taken back now and
// then for the signal handlers.
#pragma once

#include <Python.h>

#include <chrono>
#include <utility>

namespace dakvolm::columns {

// Lets other threads run while no interpreter state is touched. A long scan
// calls interrupted() between its ranges, which takes the lock back, at most
// every check_interval, to run the signal handlers: Ctrl-C then arrives
// within that time, and a thread that waits for the lock meanwhile costs the
// scan at most one switch interval (5 ms) in each.
class lock_released {
public:
    static constexpr std::chrono::milliseconds check_interval{100};

    lock_released() noexcept : state_(PyEval_SaveThread()), checked_(std::chrono::steady_clock::now()) {}
    // Taking the lock back may end the thread (at interpreter exit) by
    // unwinding it, which must pass through.
    ~lock_released() noexcept(false) {
        if (state_ != nullptr) PyEval_RestoreThread(std::exchange(state_, nullptr));
    }
    lock_released(const lock_released&) = delete;
    lock_released& operator=(const lock_released&) = delete;

    // Whether a signal handler raised: its exception is then set on this
    // thread, for the caller to take once it holds the lock again.
    bool interrupted() {
        const auto now = std::chrono::steady_clock::now();
        if (now - checked_ < check_interval) return false;
        checked_ = now;
        PyEval_RestoreThread(std::exchange(state_, nullptr));
        const bool raised = PyErr_CheckSignals() < 0;
        state_ = PyEval_SaveThread();
        return raised;
    }

private:
    PyThreadState* state_;
    std::chrono::steady_clock::time_point checked_;
};

}  // namespace dakvolm::columns
