// numpy's "<U" elements narrowed to bytes in SSE2 registers, for the
// columns module's reader of them: UCS4 code points, 16 bytes (4 code
// points) a load, packed with saturation so that a text of ASCII comes out
// as its bytes and any other code point stays past 127.
#pragma once

#include <cstddef>
#include <cstdint>

#include "checks/levels.hpp"
#include "checks/rows.hpp"

#if defined(DAKVOLM_X86_LEVELS)
#include <emmintrin.h>

namespace dakvolm::sse2 {

struct ucs4 {
    // Elements of 4 * Words - 3 to 4 * Words code points (at most 32), read
    // as Words 16-byte words, the last masked to the element's code points
    // (`last_lanes`), narrowed in registers and stored as whole 16-byte
    // blocks, lanes past the element 0 (NUL, which no alphabet keeps), so
    // that a 16-byte load from the element's start takes its bytes straight
    // from one store.
    template <std::size_t Words>
    struct narrower {
        static constexpr std::size_t blocks = (Words + 3) / 4;

        // Its code points, saturated to 16 bits, ORed into `seen`, for
        // is_ascii; gives the bytes that are not NUL, bit k byte k's, for
        // size_of. Where the element is not all ASCII the bytes are not its
        // text, and the reader writes them again a code point at a time.
        static std::uint32_t element(const char* data, char* bytes, __m128i last_lanes, __m128i& seen) noexcept {
            __m128i words[4 * blocks];
            for (std::size_t k = 0; k < 4 * blocks; ++k) {
                words[k] = k < Words ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * k))
                                     : _mm_setzero_si128();
                if (k == Words - 1) words[k] = _mm_and_si128(words[k], last_lanes);
            }
            std::uint32_t used = 0;
            for (std::size_t b = 0; b < blocks; ++b) {
                const __m128i low = _mm_packs_epi32(words[4 * b], words[4 * b + 1]);
                const __m128i high = _mm_packs_epi32(words[4 * b + 2], words[4 * b + 3]);
                seen = _mm_or_si128(seen, _mm_or_si128(low, high));
                const __m128i packed = _mm_packus_epi16(low, high);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + 16 * b), packed);
                const auto nul = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(packed, _mm_setzero_si128())));
                used |= (~nul & 0xFFFF) << (16 * b);
            }
            return used;
        }

        static bool group(const char* data, std::size_t item_size, __m128i last_lanes, copied_group& rows,
                          group_take& take) noexcept {
            __m128i seen = _mm_setzero_si128();
            std::size_t longest = 0;
            for (unsigned k = 0; k < group_rows; ++k, data += item_size) {
                const std::size_t size = size_of(element(data, rows.slot(k), last_lanes, seen));
                rows.place(k, static_cast<unsigned>(size));
                longest = size > longest ? size : longest;
            }
            if (!is_ascii(seen)) return false;
            take = {true, longest, all_present};
            return true;
        }
    };

    // Whether every code point ORed into `seen` is below 128: saturated to
    // 16 bits, one past U+7FFF stays past 127 and one past U+7FFFFFFF,
    // negative as a signed one, keeps its sign bit.
    static bool is_ascii(__m128i seen) noexcept {
        const __m128i beyond_ascii = _mm_andnot_si128(_mm_set1_epi16(0x7F), seen);
        return _mm_movemask_epi8(_mm_cmpeq_epi16(beyond_ascii, _mm_setzero_si128())) == 0xFFFF;
    }
    // An element's size without the NUL padding, as the str has it (a
    // column kernel tells a row's form by its size): the highest bit of
    // `used` shifted up one, over a low bit set, which stands for an element
    // of NULs only and saves a branch on it.
    static std::size_t size_of(std::uint32_t used) noexcept {
        return static_cast<std::size_t>(63 ^ __builtin_clzll(std::uint64_t{used} << 1 | 1));
    }

    // `f` called with the narrower's Words for an element of `count` code
    // points (1 to 32): a switch, so that the narrower is inlined into the
    // level's code that reads the array.
    template <class F>
    static decltype(auto) by_words(std::size_t count, F&& f) noexcept {
        switch ((count + 3) / 4) {
            case 1: return f.template operator()<1>();
            case 2: return f.template operator()<2>();
            case 3: return f.template operator()<3>();
            case 4: return f.template operator()<4>();
            case 5: return f.template operator()<5>();
            case 6: return f.template operator()<6>();
            case 7: return f.template operator()<7>();
            default: return f.template operator()<8>();
        }
    }
    static __m128i last_lanes_for(std::size_t count) noexcept {
        const std::size_t in_last = count == 0 ? 0 : count - 4 * ((count - 1) / 4);
        alignas(16) std::uint32_t lanes[4];
        for (std::size_t k = 0; k < 4; ++k) lanes[k] = k < in_last ? ~std::uint32_t{0} : 0;
        return _mm_load_si128(reinterpret_cast<const __m128i*>(lanes));
    }
};

}  // namespace dakvolm::sse2

#endif
