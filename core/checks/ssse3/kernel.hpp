// The ssse3 level: a text of up to 32 bytes checked in registers, with no
// loop over its characters and no branch on them; longer texts through the
// baseline's filter.
#pragma once

#include "checks/filter.hpp"
#include "checks/short_text.hpp"
#include "checks/sse2/blocks.hpp"

#if defined(DAKVOLM_X86_LEVELS)

namespace dakvolm::ssse3 {

template <class Table>
DAKVOLM_TARGET_OF(ssse3) inline __m128i load_table(const Table& table) noexcept {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(table.data()));
}

// The four sums of four vectors of 16-bit pair sums, in 16-bit lanes 0 to 3.
DAKVOLM_TARGET_OF(ssse3) inline id_sums add_across(__m128i first, __m128i second, __m128i check_digits,
                                                  __m128i squares) noexcept {
    const __m128i pairs = _mm_hadd_epi16(_mm_hadd_epi16(first, second), _mm_hadd_epi16(check_digits, squares));
    const auto sums = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_hadd_epi16(pairs, pairs)));
    return {static_cast<unsigned>(sums & 0xFFFF), static_cast<unsigned>(sums >> 16 & 0xFFFF),
            static_cast<unsigned>(sums >> 32 & 0xFFFF), static_cast<unsigned>(sums >> 48)};
}

// One 16-byte block of the text in the SSSE3 kernel: its kept characters'
// values and, through their ranks, their weights. `valid` marks the lanes
// that belong to the text and were not seen in an earlier block; `before`
// is the count kept in earlier blocks, in every lane.
template <class Id>
struct ranked_block {
    __m128i values;  // character values of kept lanes, 0 elsewhere
    // The rank of kept lanes, 0x80 elsewhere (pshufb gives 0). pshufb reads
    // only the low four bits of a rank: past 16 kept characters it weighs
    // with the table's start again, which is harmless, since that count
    // alone refuses the text.
    __m128i index;
    __m128i count;   // kept so far, this block included, in every lane

    DAKVOLM_TARGET_OF(ssse3) ranked_block(__m128i bytes, __m128i valid, __m128i before) noexcept {
        const __m128i kept = _mm_and_si128(sse2::kept<typename Id::alphabet>(bytes), valid);
        values = _mm_and_si128(_mm_sub_epi8(sse2::store<typename Id::alphabet>(bytes), _mm_set1_epi8('0')), kept);
        // Inclusive prefix sums of the keep flags, in four shifted additions.
        const __m128i ones = _mm_and_si128(kept, _mm_set1_epi8(1));
        __m128i prefix = _mm_add_epi8(ones, _mm_slli_si128(ones, 1));
        prefix = _mm_add_epi8(prefix, _mm_slli_si128(prefix, 2));
        prefix = _mm_add_epi8(prefix, _mm_slli_si128(prefix, 4));
        prefix = _mm_add_epi8(prefix, _mm_slli_si128(prefix, 8));
        prefix = _mm_add_epi8(prefix, before);
        index = _mm_or_si128(_mm_sub_epi8(prefix, ones), _mm_andnot_si128(kept, _mm_set1_epi8(char(0x80))));
        count = _mm_shuffle_epi8(prefix, _mm_set1_epi8(15));
    }
};

// The 16-bit pair sums of the blocks' values with the weights a rank table gives.
template <class Table, class... Blocks>
DAKVOLM_TARGET_OF(ssse3) inline __m128i weigh(const Table& table, const Blocks&... blocks) noexcept {
    const __m128i weights = load_table(table);
    __m128i sum = _mm_setzero_si128();
    ((sum = _mm_add_epi16(sum, _mm_maddubs_epi16(blocks.values, _mm_shuffle_epi8(weights, blocks.index)))), ...);
    return sum;
}

// The answer from the ranked blocks of a text, the last one's count the whole count.
template <class Id, class... Blocks>
DAKVOLM_TARGET_OF(ssse3) inline bool is_valid_blocks(const Blocks&... blocks) noexcept {
    using tables = rank_tables<Id>;
    __m128i squares = _mm_setzero_si128();
    if constexpr (repeats_pass_check_digits<Id>)
        ((squares = _mm_add_epi16(squares, _mm_maddubs_epi16(blocks.values, blocks.values))), ...);
    const id_sums sums = add_across(weigh(tables::first, blocks...), weigh(tables::second, blocks...),
                                    weigh(tables::check_digits, blocks...), squares);
    __m128i count = _mm_setzero_si128();
    ((count = blocks.count), ...);
    const auto kept = static_cast<unsigned>(_mm_cvtsi128_si32(count) & 0xFF);
    return (unsigned{kept == Id::length} & unsigned{is_valid_sums<Id>(sums)}) != 0;
}

// Whether a text of Id::length to 32 bytes holds a valid identifier, with
// SSSE3: the blocks of short_text_limit, each kept character's rank from a
// prefix sum of the keep flags, pshufb from rank to weight, pmaddubsw for the
// weighted sums. Under 16 bytes (a bare or formatted CPF, a bare CNPJ) it is
// one block.
template <class Id>
DAKVOLM_TARGET_OF(ssse3) inline bool is_valid_text(text_view text) noexcept {
    const char* p = text.data();
    const auto n = static_cast<int>(text.size());
    const __m128i lane = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7);
    if (n >= 16) {
        // 16 bytes at the start and 16 at the end, whose first 32 - n were in the first.
        const __m128i tail_valid =
            _mm_cmpgt_epi8(_mm_add_epi8(lane, _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 8, 8, 8, 8, 8, 8, 8, 8)),
                           _mm_set1_epi8(static_cast<char>(31 - n)));
        const ranked_block<Id> first(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), _mm_set1_epi8(-1),
                                     _mm_setzero_si128());
        const ranked_block<Id> second(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 16)), tail_valid,
                                      first.count);
        return is_valid_blocks<Id>(first, second);
    }
    // 8 bytes at the start and 8 at the end in one block; the end's first 16 - n were in the start.
    const __m128i bytes = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + n - 8)));
    const __m128i valid = _mm_or_si128(_mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0),
                                       _mm_cmpgt_epi8(lane, _mm_set1_epi8(static_cast<char>(15 - n))));
    return is_valid_blocks<Id>(ranked_block<Id>(bytes, valid, _mm_setzero_si128()));
}

struct code {
    // The filter's blocks, for long texts and the rows no kernel takes.
    using blocks = sse2::blocks;

    template <class Id>
    struct check {
        DAKVOLM_TARGET_OF(ssse3) bool operator()(text_view text) const noexcept {
            if (text.size() > short_text_limit) [[unlikely]]
                return is_valid_filtered<Id, sse2::blocks>(text);
            if (text.size() < Id::length) return false;
            return is_valid_text<Id>(text);
        }
    };

    template <class Id>
    static reason explain(text_view text) noexcept {
        return explain_filtered<Id, sse2::blocks>(text);
    }
};

}  // namespace dakvolm::ssse3

#endif
