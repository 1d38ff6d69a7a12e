// The characters a check keeps from a text, in their order, in a fixed buffer.
#pragma once

#include <array>
#include <cstddef>

#include "text_view.hpp"

namespace dakvolm {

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

// Walks [text.begin(), text.end()) and keeps, in order, each byte for which
// `keep` gives a non-zero code, storing that code; stops once Capacity are
// kept. Testing bytes instead of decoded characters is exact because every
// kept character is ASCII and a UTF-8 multi-byte sequence holds no ASCII byte.
template <std::size_t Capacity, class Keep>
normalized_id<Capacity> collect(text_view text, Keep keep) noexcept {
    normalized_id<Capacity> id;
    for (const char c : text) {
        const char code = keep(c);
        if (code == 0) continue;
        id.chars[id.size++] = code;
        if (id.size == Capacity) break;
    }
    return id;
}

}  // namespace dakvolm
