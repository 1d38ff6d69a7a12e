// The ssse3 level: a text of up to 32 bytes checked in registers, with no
// loop over its characters and no branch on them, each kept character
// weighed by its rank (ranked_text.hpp); longer texts through the
// baseline's filter.
#pragma once

#include <cstddef>
#include <cstdint>

#include "checks/filter.hpp"
#include "checks/ranked_text.hpp"
#include "checks/short_text.hpp"
#include "checks/sse2/blocks.hpp"

#if defined(DAKVOLM_X86_LEVELS)

namespace dakvolm::ssse3 {

// The vocabulary of the ranked short-text kernel (see ranked_text.hpp), in
// SSSE3: pshufb from rank to weight, pmaddubsw for the weighted sums.
struct vocabulary {
    using bytes = __m128i;
    using sums = __m128i;

    DAKVOLM_TARGET_OF(ssse3) static bytes load(const char* p) noexcept {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    }
    DAKVOLM_TARGET_OF(ssse3) static bytes load_table(const std::uint8_t* p) noexcept {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(p));
    }
    DAKVOLM_TARGET_OF(ssse3) static bytes load_halves(const char* low, const char* high) noexcept {
        return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(low)),
                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(high)));
    }
    DAKVOLM_TARGET_OF(ssse3) static bytes zero() noexcept { return _mm_setzero_si128(); }
    DAKVOLM_TARGET_OF(ssse3) static bytes all() noexcept { return _mm_set1_epi8(-1); }
    DAKVOLM_TARGET_OF(ssse3) static bytes splat(char c) noexcept { return _mm_set1_epi8(c); }
    // k from 0 to 16, compared signed with each lane's index.
    DAKVOLM_TARGET_OF(ssse3) static bytes lanes_from(std::size_t k) noexcept {
        const __m128i lane = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        return _mm_cmpgt_epi8(lane, _mm_set1_epi8(static_cast<char>(k - 1)));
    }
    DAKVOLM_TARGET_OF(ssse3) static bytes high_lanes_from(std::size_t k) noexcept {
        const __m128i lane = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7);
        return _mm_or_si128(_mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0),
                            _mm_cmpgt_epi8(lane, _mm_set1_epi8(static_cast<char>(k - 1))));
    }
    template <class Alphabet>
    DAKVOLM_TARGET_OF(ssse3) static bytes kept(bytes b) noexcept {
        return sse2::kept<Alphabet>(b);
    }
    template <class Alphabet>
    DAKVOLM_TARGET_OF(ssse3) static bytes store(bytes b) noexcept {
        return sse2::store<Alphabet>(b);
    }
    DAKVOLM_TARGET_OF(ssse3) static bytes and_(bytes a, bytes b) noexcept { return _mm_and_si128(a, b); }
    DAKVOLM_TARGET_OF(ssse3) static bytes or_(bytes a, bytes b) noexcept { return _mm_or_si128(a, b); }
    DAKVOLM_TARGET_OF(ssse3) static bytes add(bytes a, bytes b) noexcept { return _mm_add_epi8(a, b); }
    DAKVOLM_TARGET_OF(ssse3) static bytes sub(bytes a, bytes b) noexcept { return _mm_sub_epi8(a, b); }
    // In four shifted additions.
    DAKVOLM_TARGET_OF(ssse3) static bytes prefix_sum(bytes b) noexcept {
        b = _mm_add_epi8(b, _mm_slli_si128(b, 1));
        b = _mm_add_epi8(b, _mm_slli_si128(b, 2));
        b = _mm_add_epi8(b, _mm_slli_si128(b, 4));
        return _mm_add_epi8(b, _mm_slli_si128(b, 8));
    }
    // pshufb gives 0 for an index with its top bit set.
    DAKVOLM_TARGET_OF(ssse3) static bytes outside_table(bytes kept) noexcept {
        return _mm_andnot_si128(kept, _mm_set1_epi8(static_cast<char>(0x80)));
    }
    DAKVOLM_TARGET_OF(ssse3) static bytes last_everywhere(bytes b) noexcept {
        return _mm_shuffle_epi8(b, _mm_set1_epi8(15));
    }
    DAKVOLM_TARGET_OF(ssse3) static unsigned first_lane(bytes b) noexcept {
        return static_cast<unsigned>(_mm_cvtsi128_si32(b) & 0xFF);
    }
    DAKVOLM_TARGET_OF(ssse3) static bytes lookup(bytes table, bytes index) noexcept {
        return _mm_shuffle_epi8(table, index);
    }
    // Values below 128 (unsigned) times weights below 128 (signed), in pairs.
    DAKVOLM_TARGET_OF(ssse3) static sums multiply_add(sums s, bytes a, bytes b) noexcept {
        return _mm_add_epi16(s, _mm_maddubs_epi16(a, b));
    }
    DAKVOLM_TARGET_OF(ssse3) static sums no_sums() noexcept { return _mm_setzero_si128(); }
    // The four sums of four registers of 16-bit pair sums, in one tree of horizontal additions.
    DAKVOLM_TARGET_OF(ssse3) static id_sums totals(sums first, sums second, sums check_digits, sums squares) noexcept {
        const __m128i pairs = _mm_hadd_epi16(_mm_hadd_epi16(first, second), _mm_hadd_epi16(check_digits, squares));
        const auto packed = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_hadd_epi16(pairs, pairs)));
        return {static_cast<unsigned>(packed & 0xFFFF), static_cast<unsigned>(packed >> 16 & 0xFFFF),
                static_cast<unsigned>(packed >> 32 & 0xFFFF), static_cast<unsigned>(packed >> 48)};
    }
};

struct code {
    // The filter's blocks, for long texts and the rows no kernel takes.
    using blocks = sse2::blocks;

    template <class Id>
    struct check {
        DAKVOLM_TARGET_OF(ssse3) bool operator()(text_view text) const noexcept {
            if (text.size() > short_text_limit) [[unlikely]]
                return is_valid_filtered<Id, sse2::blocks>(text);
            if (text.size() < Id::length) return false;
            return ranked::is_valid_text<vocabulary, Id>(text);
        }
    };

    template <class Id>
    static reason explain(text_view text) noexcept {
        return explain_filtered<Id, sse2::blocks>(text);
    }
};

}  // namespace dakvolm::ssse3

#endif
