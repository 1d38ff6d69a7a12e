// The filter both checks share: the kept bytes of a text, in order, at memory speed.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "alphabets.hpp"
#include "normalized_id.hpp"
#include "processor.hpp"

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

#ifdef DAKVOLM_HAS_VECTOR

namespace normalize_detail {

// A lane mask holds lane_bits bits per byte of a 16-byte block, set where
// the byte is kept: the SSE2 byte mask has one, the NEON narrowing four.
#ifdef DAKVOLM_HAS_SSE2
inline constexpr unsigned lane_bits = 1;

template <class Alphabet>
std::uint64_t kept_mask(const char* block) noexcept {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(Alphabet::kept(bytes)));
}

// The lane mask of 8 bytes at `head` followed by 8 bytes at `tail`.
template <class Alphabet>
std::uint64_t kept_mask_halves(const char* head, const char* tail) noexcept {
    const __m128i bytes = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(head)),
                                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(tail)));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(Alphabet::kept(bytes)));
}

// Whether the 64 bytes at p hold a kept byte.
template <class Alphabet>
bool any_kept_64(const char* p) noexcept {
    const auto load = [p](int i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p) + i); };
    const __m128i any = _mm_or_si128(_mm_or_si128(Alphabet::kept(load(0)), Alphabet::kept(load(1))),
                                     _mm_or_si128(Alphabet::kept(load(2)), Alphabet::kept(load(3))));
    return _mm_movemask_epi8(any) != 0;
}
#else
inline constexpr unsigned lane_bits = 4;

// NEON has no byte movemask: shifting each 16-bit pair right by 4 and
// narrowing keeps 4 bits of each byte, packing 16 lanes into 64 bits.
inline std::uint64_t lane_mask(uint8x16_t lanes) noexcept {
    return vget_lane_u64(vreinterpret_u64_u8(vshrn_n_u16(vreinterpretq_u16_u8(lanes), 4)), 0);
}

template <class Alphabet>
std::uint64_t kept_mask(const char* block) noexcept {
    return lane_mask(Alphabet::kept(vld1q_u8(reinterpret_cast<const std::uint8_t*>(block))));
}

template <class Alphabet>
std::uint64_t kept_mask_halves(const char* head, const char* tail) noexcept {
    const uint8x16_t bytes = vcombine_u8(vld1_u8(reinterpret_cast<const std::uint8_t*>(head)),
                                         vld1_u8(reinterpret_cast<const std::uint8_t*>(tail)));
    return lane_mask(Alphabet::kept(bytes));
}

template <class Alphabet>
bool any_kept_64(const char* p) noexcept {
    const auto load = [p](int i) { return vld1q_u8(reinterpret_cast<const std::uint8_t*>(p) + 16 * i); };
    const uint8x16_t any = vorrq_u8(vorrq_u8(Alphabet::kept(load(0)), Alphabet::kept(load(1))),
                                    vorrq_u8(Alphabet::kept(load(2)), Alphabet::kept(load(3))));
    return vmaxvq_u8(any) != 0;
}
#endif

// The lane mask of the first `lanes` lanes.
constexpr std::uint64_t first_lanes(unsigned lanes) noexcept {
    return lanes * lane_bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << (lanes * lane_bits)) - 1;
}

// Appends the bytes at `block` whose lanes `mask` sets, in order; returns
// whether `id` is full, which ends the walk.
template <std::size_t Capacity, class Alphabet>
bool append(normalized_id<Capacity>& id, const char* block, std::uint64_t mask) noexcept {
    // One bit a lane, so that clearing the lowest bit moves to the next lane:
    // all ones divided by (2^lane_bits - 1) is the low bit of every lane
    // (0xFF..FF / 0xF = 0x11..11), and for one bit a lane all ones.
    mask &= ~std::uint64_t{0} / ((std::uint64_t{1} << lane_bits) - 1);
    // The count stays in a register: a char store may alias id.size, so
    // updating it in place would reload it on every character.
    std::size_t size = id.size;
    for (; mask != 0; mask &= mask - 1) {
        id.chars[size++] = Alphabet::store(block[std::countr_zero(mask) / lane_bits]);
        if (size == Capacity) break;
    }
    id.size = size;
    return size == Capacity;
}

// The lane mask of a text of n < 16 bytes, from two overlapping loads that
// stay inside it (copying it into a block would stall on store forwarding).
// A text under 8 bytes is never an identifier; it takes the byte loop.
template <class Alphabet>
std::uint64_t kept_mask_short(const char* p, std::size_t n) noexcept {
    if (n >= 8) {
        const std::uint64_t mask = kept_mask_halves<Alphabet>(p, p + n - 8);
        return (mask & first_lanes(8)) | (mask >> (8 * lane_bits) << ((n - 8) * lane_bits));
    }
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (Alphabet::keep(p[i]) != 0) mask |= first_lanes(1) << (i * lane_bits);
    return mask;
}

// The first p in [p, end) from which a 64-byte step holds a kept byte, or
// from which fewer than 64 bytes remain. Most of a long text is dropped bytes.
template <class Alphabet>
const char* skip_dropped(const char* p, const char* end) noexcept {
    for (; end - p >= 64; p += 64)
        if (any_kept_64<Alphabet>(p)) break;
    return p;
}

#ifdef DAKVOLM_X86_LEVELS
// Whether the 128 bytes at p hold a byte that Alphabet keeps (Exact) or
// one that its cheaper superset test admits.
template <class Alphabet, bool Exact>
DAKVOLM_TARGET(DAKVOLM_ISA_AVX2) bool any_kept_avx2(const char* p) noexcept {
    __m256i lanes = _mm256_setzero_si256();
    for (int i = 0; i < 4; ++i) {
        const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p) + i);
        lanes = _mm256_or_si256(lanes, Exact ? Alphabet::kept(block) : Alphabet::maybe_kept(block));
    }
    return !_mm256_testz_si256(lanes, lanes);
}

// skip_dropped, 128 bytes a step: the cheap test first, the exact one only
// when the cheap one finds something.
template <class Alphabet>
DAKVOLM_TARGET(DAKVOLM_ISA_AVX2) const char* skip_dropped_avx2(const char* p, const char* end) noexcept {
    for (; end - p >= 128; p += 128)
        if (any_kept_avx2<Alphabet, false>(p) && any_kept_avx2<Alphabet, true>(p)) break;
    return skip_dropped<Alphabet>(p, end);
}
#endif

}  // namespace normalize_detail

// normalize_scalar's result, 16 bytes at a time (SSE2 or NEON). Wide selects
// AVX2 for skipping runs of dropped bytes; it needs cpu_has_avx2. Reads only
// inside the text.
template <std::size_t Capacity, class Alphabet, bool Wide>
normalized_id<Capacity> normalize_vector(text_view text) noexcept {
    using namespace normalize_detail;
    normalized_id<Capacity> id;
    const char* p = text.data();
    const char* const end = p + text.size();
    if (text.size() < 16) {
        append<Capacity, Alphabet>(id, p, kept_mask_short<Alphabet>(p, text.size()));
        return id;
    }
    // 1. Blocks of 64 bytes, skipping those that keep nothing.
    while (end - p >= 64) {
#ifdef DAKVOLM_X86_LEVELS
        p = Wide ? skip_dropped_avx2<Alphabet>(p, end) : skip_dropped<Alphabet>(p, end);
#else
        p = skip_dropped<Alphabet>(p, end);
#endif
        if (end - p < 64) break;
        for (int i = 0; i < 64; i += 16)
            if (append<Capacity, Alphabet>(id, p + i, kept_mask<Alphabet>(p + i))) return id;
        p += 64;
    }
    // 2. Blocks of 16 bytes, then the last 16 bytes of the text, overlapping
    //    what was read, less the lanes already seen.
    for (; end - p >= 16; p += 16)
        if (append<Capacity, Alphabet>(id, p, kept_mask<Alphabet>(p))) return id;
    if (p != end) {
        const auto seen = static_cast<unsigned>(16 - (end - p)) * lane_bits;
        append<Capacity, Alphabet>(id, end - 16, kept_mask<Alphabet>(end - 16) >> seen << seen);
    }
    return id;
}

#endif  // DAKVOLM_HAS_VECTOR

// The kept bytes of `text`, in order, stopping once Capacity are kept.
template <std::size_t Capacity, class Alphabet>
normalized_id<Capacity> normalize(text_view text) noexcept {
#ifdef DAKVOLM_HAS_VECTOR
#ifdef DAKVOLM_X86_LEVELS
    // Short texts never reach the wide loop: they skip the flag too.
    if (text.size() >= 256 && cpu_has_avx2) return normalize_vector<Capacity, Alphabet, true>(text);
#endif
    return normalize_vector<Capacity, Alphabet, false>(text);
#else
    return normalize_scalar<Capacity, Alphabet>(text);
#endif
}

}  // namespace dakvolm
