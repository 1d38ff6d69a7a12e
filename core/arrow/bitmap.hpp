// Arrow bitmaps: bit i of a bitmap is bit i % 8 of byte i / 8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace dakvolm::arrow {

// The bytes we allocate for a bitmap of `length` bits: whole 64-byte blocks,
// the padding Arrow recommends, which also lets bit_writer store whole words.
constexpr std::size_t bitmap_bytes(std::int64_t length) noexcept {
    return static_cast<std::size_t>((length + 511) / 512) * 64;
}

inline bool get_bit(const std::uint8_t* bitmap, std::int64_t i) noexcept { return (bitmap[i >> 3] >> (i & 7)) & 1; }

inline void set_bit(std::uint8_t* bitmap, std::int64_t i) noexcept {
    bitmap[i >> 3] |= static_cast<std::uint8_t>(1u << (i & 7));
}

// The bits i to i + 7, bit i the lowest, reading the byte after bit i's
// only when the eight bits reach into it.
inline unsigned get_byte(const std::uint8_t* bitmap, std::int64_t i) noexcept {
    const unsigned low = bitmap[i >> 3];
    if ((i & 7) == 0) return low;
    return (low | unsigned{bitmap[(i >> 3) + 1]} << 8) >> (i & 7) & 0xFF;
}

// Writes bits in order from bit 0 of a zeroed bitmap of bitmap_bytes(n)
// bytes, a 64-bit word at a time; finish() stores the last, partial word.
class bit_writer {
public:
    explicit bit_writer(std::uint8_t* bitmap) noexcept : next_(bitmap) {}

    void push(bool bit) noexcept {
        word_ |= static_cast<std::uint64_t>(bit) << (count_ & 63);
        if ((++count_ & 63) == 0) {
            std::memcpy(next_, &word_, sizeof word_);
            next_ += sizeof word_;
            word_ = 0;
        }
    }
    // Pushes the low 8 bits of `bits`, bit 0 first, when the count so far
    // is a multiple of 8.
    void push_8(unsigned bits) noexcept {
        word_ |= static_cast<std::uint64_t>(bits & 0xFF) << (count_ & 63);
        count_ += 8;
        if ((count_ & 63) == 0) {
            std::memcpy(next_, &word_, sizeof word_);
            next_ += sizeof word_;
            word_ = 0;
        }
    }
    void finish() noexcept {
        if ((count_ & 63) != 0) std::memcpy(next_, &word_, sizeof word_);
    }

private:
    std::uint8_t* next_;
    std::uint64_t word_ = 0;
    std::int64_t count_ = 0;
};

// Copies `count` bits from bit `from` of `source` to bit `to` of the zeroed
// `target`.
inline void copy_bits(const std::uint8_t* source, std::int64_t from, std::uint8_t* target, std::int64_t to,
                      std::int64_t count) noexcept {
    for (std::int64_t i = 0; i < count; ++i)
        target[(to + i) >> 3] |= static_cast<std::uint8_t>(get_bit(source, from + i) << ((to + i) & 7));
}

// Sets `count` bits from bit `to` of `target`.
inline void set_bits(std::uint8_t* target, std::int64_t to, std::int64_t count) noexcept {
    for (std::int64_t i = 0; i < count; ++i) target[(to + i) >> 3] |= static_cast<std::uint8_t>(1u << ((to + i) & 7));
}

}  // namespace dakvolm::arrow
