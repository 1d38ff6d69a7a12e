// Shows a foreign text byte by byte: UTF-8 characters kept, the rest escaped.
#include "foreign_text.hpp"

#include <cstring>

namespace dakvolm::arrow {

namespace {

bool continues(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xbf) noexcept {
    return byte >= low && byte <= high;
}

// The length of the well-formed UTF-8 character at `p` (Unicode's table of
// well-formed byte sequences: no overlong form, no surrogate, nothing past
// U+10FFFF), or 0 when it starts none. The NUL that ends the text is no
// continuation byte, so nothing past it is read.
std::size_t character_length(const unsigned char* p) noexcept {
    const unsigned char lead = p[0];
    if (lead < 0x80) return 1;
    if (lead >= 0xc2 && lead <= 0xdf) return continues(p[1]) ? 2 : 0;
    if (lead >= 0xe0 && lead <= 0xef) {
        const unsigned char low = lead == 0xe0 ? 0xa0 : 0x80;
        const unsigned char high = lead == 0xed ? 0x9f : 0xbf;
        return continues(p[1], low, high) && continues(p[2]) ? 3 : 0;
    }
    if (lead >= 0xf0 && lead <= 0xf4) {
        const unsigned char low = lead == 0xf0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xf4 ? 0x8f : 0xbf;
        return continues(p[1], low, high) && continues(p[2]) && continues(p[3]) ? 4 : 0;
    }
    return 0;
}

}  // namespace

foreign_text::foreign_text(const char* text) noexcept {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    std::size_t taken = 0;
    while (p[taken] != 0) {
        const std::size_t length = character_length(p + taken);
        const std::size_t step = length == 0 ? 1 : length;
        if (taken + step > limit) break;
        const unsigned char byte = p[taken];
        if (length == 0 || byte < 0x20 || byte == 0x7f) {
            static constexpr char hex[] = "0123456789abcdef";
            const char escaped[4] = {'\\', 'x', hex[byte >> 4], hex[byte & 15]};
            std::memcpy(shown_ + size_, escaped, 4);
            size_ += 4;
        } else {
            std::memcpy(shown_ + size_, p + taken, length);
            size_ += length;
        }
        taken += step;
    }
    if (p[taken] != 0) {
        std::memcpy(shown_ + size_, "\u2026", 3);
        size_ += 3;
    }
}

}  // namespace dakvolm::arrow
