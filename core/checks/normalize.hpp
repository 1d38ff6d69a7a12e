// The filter both checks share: the kept bytes of a text, in order, at
// memory speed. Written once over a level's block tests (`Blocks`).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "alphabets.hpp"
#include "normalized_id.hpp"

namespace dakvolm {

// Walks [text.begin(), text.end()) one byte at a time and keeps, in order,
// each byte the Alphabet keeps; stops once Capacity are kept. The reference
// for the vector paths, and the filter on targets without one.
template <std::size_t Capacity, class Alphabet>
normalized_id<Capacity> normalize_scalar(text_view text) noexcept {
    normalized_id<Capacity> id;
    for (const char c : text) {
        const char code = Alphabet::keep(c);
        if (code == 0) continue;
        id.chars[id.size++] = code;
        if (id.size == Capacity) break;
    }
    return id;
}

// The blocks of a machine without vectors: the filter is normalize_scalar.
struct bytes {};

namespace normalize_detail {

// A lane mask holds Blocks::lane_bits bits per byte of a 16-byte block, set
// where the byte is kept. Blocks gives the mask of 16 bytes (kept_mask), of
// 8 bytes and 8 more (kept_mask_halves), and skips 64 bytes at a time while
// they keep nothing (skip_dropped).

// The lane mask of the first `lanes` lanes.
template <class Blocks>
constexpr std::uint64_t first_lanes(unsigned lanes) noexcept {
    return lanes * Blocks::lane_bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << (lanes * Blocks::lane_bits)) - 1;
}

// Appends the bytes at `block` whose lanes `mask` sets, in order; returns
// whether `id` is full, which ends the walk.
template <std::size_t Capacity, class Alphabet, class Blocks>
bool append(normalized_id<Capacity>& id, const char* block, std::uint64_t mask) noexcept {
    // One bit a lane, so that clearing the lowest bit moves to the next lane:
    // all ones divided by (2^lane_bits - 1) is the low bit of every lane
    // (0xFF..FF / 0xF = 0x11..11), and for one bit a lane all ones.
    mask &= ~std::uint64_t{0} / ((std::uint64_t{1} << Blocks::lane_bits) - 1);
    // The count stays in a register: a char store may alias id.size, so
    // updating it in place would reload it on every character.
    std::size_t size = id.size;
    for (; mask != 0; mask &= mask - 1) {
        id.chars[size++] = Alphabet::store(block[std::countr_zero(mask) / Blocks::lane_bits]);
        if (size == Capacity) break;
    }
    id.size = size;
    return size == Capacity;
}

// The lane mask of a text of n < 16 bytes, from two overlapping loads that
// stay inside it (copying it into a block would stall on store forwarding).
// A text under 8 bytes is never an identifier; it takes the byte loop.
template <class Alphabet, class Blocks>
std::uint64_t kept_mask_short(const char* p, std::size_t n) noexcept {
    if (n >= 8) {
        const std::uint64_t mask = Blocks::template kept_mask_halves<Alphabet>(p, p + n - 8);
        return (mask & first_lanes<Blocks>(8)) | (mask >> (8 * Blocks::lane_bits) << ((n - 8) * Blocks::lane_bits));
    }
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (Alphabet::keep(p[i]) != 0) mask |= first_lanes<Blocks>(1) << (i * Blocks::lane_bits);
    return mask;
}

}  // namespace normalize_detail

// normalize_scalar's result, 16 bytes at a time. Reads only inside the text.
template <std::size_t Capacity, class Alphabet, class Blocks>
normalized_id<Capacity> normalize(text_view text) noexcept {
    if constexpr (std::is_same_v<Blocks, bytes>) {
        return normalize_scalar<Capacity, Alphabet>(text);
    } else {
        using namespace normalize_detail;
        normalized_id<Capacity> id;
        const char* p = text.data();
        const char* const end = p + text.size();
        if (text.size() < 16) {
            append<Capacity, Alphabet, Blocks>(id, p, kept_mask_short<Alphabet, Blocks>(p, text.size()));
            return id;
        }
        // 1. Blocks of 64 bytes, skipping those that keep nothing.
        while (end - p >= 64) {
            p = Blocks::template skip_dropped<Alphabet>(p, end);
            if (end - p < 64) break;
            for (int i = 0; i < 64; i += 16)
                if (append<Capacity, Alphabet, Blocks>(id, p + i, Blocks::template kept_mask<Alphabet>(p + i)))
                    return id;
            p += 64;
        }
        // 2. Blocks of 16 bytes, then the last 16 bytes of the text, overlapping
        //    what was read, less the lanes already seen.
        for (; end - p >= 16; p += 16)
            if (append<Capacity, Alphabet, Blocks>(id, p, Blocks::template kept_mask<Alphabet>(p))) return id;
        if (p != end) {
            const auto seen = static_cast<unsigned>(16 - (end - p)) * Blocks::lane_bits;
            append<Capacity, Alphabet, Blocks>(id, end - 16,
                                               Blocks::template kept_mask<Alphabet>(end - 16) >> seen << seen);
        }
        return id;
    }
}

}  // namespace dakvolm
