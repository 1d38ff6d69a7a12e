// The short-text kernel of the levels that weigh each kept character by its
// rank (ssse3/, neon/), written once over a level's vocabulary of 16-byte
// registers, `V`:
// - `bytes`, a register of 16 bytes, and `sums`, one of 16-bit sums;
// - load (16 bytes anywhere), load_table (16 aligned bytes), load_halves
//   (8 bytes and 8 more), zero, all (every lane all ones), splat;
// - lanes_from(k): all ones in lanes k on; high_lanes_from(k): in the low
//   half, and in the high half's lanes k on;
// - kept<Alphabet> and store<Alphabet>, the alphabet's lanes and codes;
// - and_, or_, add, sub, bytewise; prefix_sum, the inclusive prefix sums of
//   the lanes; outside_table(kept), an index the table lookup gives 0 for in
//   the lanes not kept; last_everywhere, the last lane in every lane;
//   first_lane;
// - lookup(table, index), a byte of the table for each index;
//   multiply_add(sums, a, b), the products of a's and b's lanes added in;
//   no_sums; totals(first, second, check_digits, squares), the id_sums.
// Each function of V carries its level's target; these are inlined into
// the level's functions, which are compiled for it.
#pragma once

#include <cstddef>

#include "check_digit.hpp"
#include "normalized_id.hpp"
#include "short_text.hpp"

namespace dakvolm::ranked {

// One 16-byte block of the text: its kept characters' values and, through
// their ranks, the index of each into a rank table. `valid` marks the lanes
// that belong to the text and were not seen in an earlier block; `before`
// is the count kept in earlier blocks, in every lane.
template <class V, class Id>
struct ranked_block {
    typename V::bytes values;  // character values of kept lanes, 0 elsewhere
    // The rank of kept lanes; outside the table elsewhere, where the lookup
    // gives 0. A rank past 16 may read the table again, which is harmless,
    // since that count alone refuses the text.
    typename V::bytes index;
    typename V::bytes count;  // kept so far, this block included, in every lane

    ranked_block(typename V::bytes bytes, typename V::bytes valid, typename V::bytes before) noexcept {
        const auto kept = V::and_(V::template kept<typename Id::alphabet>(bytes), valid);
        values = V::and_(V::sub(V::template store<typename Id::alphabet>(bytes), V::splat('0')), kept);
        const auto ones = V::and_(kept, V::splat(1));
        const auto prefix = V::add(V::prefix_sum(ones), before);
        index = V::or_(V::sub(prefix, ones), V::outside_table(kept));
        count = V::last_everywhere(prefix);
    }
};

// The sums of the blocks' values with the weights a rank table gives.
template <class V, class Table, class... Blocks>
typename V::sums weigh(const Table& table, const Blocks&... blocks) noexcept {
    const auto weights = V::load_table(table.data());
    auto sum = V::no_sums();
    ((sum = V::multiply_add(sum, blocks.values, V::lookup(weights, blocks.index))), ...);
    return sum;
}

// The answer from the ranked blocks of a text, the last one's count the whole count.
template <class V, class Id, class... Blocks>
bool is_valid_blocks(const Blocks&... blocks) noexcept {
    using tables = rank_tables<Id>;
    auto squares = V::no_sums();
    if constexpr (repeats_pass_check_digits<Id>)
        ((squares = V::multiply_add(squares, blocks.values, blocks.values)), ...);
    const id_sums sums = V::totals(weigh<V>(tables::first, blocks...), weigh<V>(tables::second, blocks...),
                                   weigh<V>(tables::check_digits, blocks...), squares);
    auto count = V::zero();
    ((count = blocks.count), ...);
    return (unsigned{V::first_lane(count) == Id::length} & unsigned{is_valid_sums<Id>(sums)}) != 0;
}

// Whether a text of Id::length to 32 bytes holds a valid identifier: the
// blocks of short_text_limit, each kept character's rank from a prefix sum
// of the keep flags, a table lookup from rank to weight, multiply-adds for
// the weighted sums. Under 16 bytes (a bare or formatted CPF, a bare CNPJ)
// it is one block.
template <class V, class Id>
bool is_valid_text(text_view text) noexcept {
    const char* p = text.data();
    const std::size_t n = text.size();
    if (n >= 16) {
        // 16 bytes at the start and 16 at the end, whose first 32 - n were in the first.
        const ranked_block<V, Id> first(V::load(p), V::all(), V::zero());
        const ranked_block<V, Id> second(V::load(p + n - 16), V::lanes_from(32 - n), first.count);
        return is_valid_blocks<V, Id>(first, second);
    }
    // 8 bytes at the start and 8 at the end in one block; the end's first 16 - n were in the start.
    return is_valid_blocks<V, Id>(ranked_block<V, Id>(V::load_halves(p, p + n - 8), V::high_lanes_from(16 - n), V::zero()));
}

}  // namespace dakvolm::ranked
