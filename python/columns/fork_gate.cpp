// The gate as two counters that the fork handlers and the scans share. No
// mutex: the child of a fork must find the gate usable whatever other
// threads were doing, and a mutex copied held would not be.
#include "fork_gate.hpp"

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace dakvolm::columns {

namespace {

std::atomic<int> passing{0};
// The forks under way: several threads may fork at once, and the gate
// opens only once the last is done.
std::atomic<int> forking{0};

// Before the copy, in the forking thread: a stretch lasts at most a few
// milliseconds and waits for nothing but the allocators it holds, so the
// wait is short.
void before_fork() noexcept {
    forking.fetch_add(1);
    while (passing.load() != 0) std::this_thread::yield();
}

void after_fork_in_parent() noexcept { forking.fetch_sub(1); }

// The child has only the forking thread: a pass that had counted itself in
// and was backing out, or another thread's fork, does not exist there.
void after_fork_in_child() noexcept {
    passing.store(0);
    forking.store(0);
}

void install() noexcept {
    static std::once_flag installed;
    std::call_once(installed, [] { pthread_atfork(before_fork, after_fork_in_parent, after_fork_in_child); });
}

}  // namespace

fork_gate::fork_gate() noexcept {
    install();
    for (;;) {
        while (forking.load() != 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
        passing.fetch_add(1);
        // Sequentially consistent with the fork's add and load: either the
        // fork sees this pass, or this pass sees the fork and backs out.
        if (forking.load() == 0) return;
        passing.fetch_sub(1);
    }
}

fork_gate::~fork_gate() { passing.fetch_sub(1); }

}  // namespace dakvolm::columns
