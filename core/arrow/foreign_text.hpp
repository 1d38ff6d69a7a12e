// A text a producer hands over (a capsule name, a format, an error message),
// made fit to show in a message whatever its bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace dakvolm::arrow {

// `text` (NUL-terminated) as valid UTF-8: its well-formed UTF-8 characters
// as they are, every other byte and every ASCII control character as \xNN;
// cut, at a character's end, after at most `limit` bytes of it, and then
// marked with "…". Reads no more of `text` than that.
class foreign_text {
public:
    static constexpr std::size_t limit = 200;

    explicit foreign_text(const char* text) noexcept;
    operator std::string_view() const noexcept { return {shown_, size_}; }

private:
    // Each byte may become four ("\xff"), and the mark takes three.
    char shown_[4 * limit + 3];
    std::size_t size_ = 0;
};

}  // namespace dakvolm::arrow
