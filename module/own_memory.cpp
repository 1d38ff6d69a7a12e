// The module's own heap memory, and what happens when there is none.
#include "own_memory.hpp"

#include <charconv>
#include <cstdio>

namespace dakvolm {

void end_on_allocation_failure(std::size_t size) noexcept {
    // Formatted on the stack: there is no heap to spare here.
    char line[64];
    const int length = std::snprintf(line, sizeof line, "memory allocation of %zu bytes failed\n", size);
    std::fwrite(line, 1, static_cast<std::size_t>(length), stderr);
    std::abort();
}

text decimal(long long number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    return text(digits, end);
}

}  // namespace dakvolm
