// Keeps a fork from copying a lock that a scan holds without the interpreter
// lock: the child would inherit it held, by a thread it does not have.
#pragma once

namespace dakvolm::columns {

// Held by a scan around a bounded stretch of work that holds a lock of
// another library's (a StringDType array's allocator). A fork in any thread
// waits, before the process is copied, until no stretch is under way, and
// a stretch that would start meanwhile waits for the fork to be done, so
// that the child finds every such lock free. Installed with the first pass.
class fork_gate {
public:
    fork_gate() noexcept;
    ~fork_gate();
    fork_gate(const fork_gate&) = delete;
    fork_gate& operator=(const fork_gate&) = delete;
};

}  // namespace dakvolm::columns
