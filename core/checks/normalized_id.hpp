// The text a check reads, and the characters it keeps from it, in a fixed buffer.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace dakvolm {

// The text a check reads: borrowed UTF-8 bytes, read by length only: it may
// hold NUL characters and need not be NUL-terminated. Always well-formed
// UTF-8 when it comes from the interpreter.
using text_view = std::string_view;

// Holds at most Capacity characters. A check needs an exact count (11 or 14),
// so one character past it already decides the answer: the filter stops
// there, which keeps a check free of allocation and constant in memory for a
// text of any length.
template <std::size_t Capacity>
struct normalized_id {
    std::array<char, Capacity> chars{};
    std::size_t size = 0;

    // Whether every character equals the first; assumes size > 0.
    bool is_one_repeated_character() const noexcept {
        for (std::size_t i = 1; i < size; ++i)
            if (chars[i] != chars[0]) return false;
        return true;
    }
};

}  // namespace dakvolm
