// The module's own heap memory, and what happens when there is none.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

namespace dakvolm {

// Writes "memory allocation of <size> bytes failed" to file descriptor 2 and
// ends the process at once: no unwinding, no cleanup, no MemoryError.
[[noreturn]] void end_on_allocation_failure(std::size_t size) noexcept;

// Allocates with malloc; a failure ends the process instead of throwing, so
// exhausted memory of our own never unwinds through interpreter frames.
template <class T>
struct own_allocator {
    using value_type = T;

    own_allocator() noexcept = default;
    template <class U>
    own_allocator(const own_allocator<U>&) noexcept {}

    T* allocate(std::size_t n) noexcept {
        const std::size_t bytes = n * sizeof(T);
        void* memory = std::malloc(bytes);
        if (memory == nullptr) end_on_allocation_failure(bytes);
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, std::size_t) noexcept { std::free(memory); }

    friend bool operator==(own_allocator, own_allocator) noexcept { return true; }
};

// Message texts: UTF-8, owned, in our own memory.
using text = std::basic_string<char, std::char_traits<char>, own_allocator<char>>;

// Concatenates the pieces into one text.
template <class... Pieces>
text concat(const Pieces&... pieces) {
    text result;
    result.reserve((std::string_view(pieces).size() + ... + 0));
    (result.append(std::string_view(pieces)), ...);
    return result;
}

// The decimal form of `number`.
text decimal(long long number);

}  // namespace dakvolm
