// The module's own memory, and what happens when there is none.
#include "ownership.hpp"

#include <cstdio>

#include "messages.hpp"

namespace dakvolm {

void end_on_allocation_failure(std::size_t size) noexcept {
    // Formatted on the stack: there is no heap to spare here.
    char line[64];
    const int length = std::snprintf(line, sizeof line, allocation_failure_format, size);
    std::fwrite(line, 1, static_cast<std::size_t>(length), stderr);
    std::abort();
}

}  // namespace dakvolm
