// The filter's checks over one level's blocks, for the file of that level
// that compiles them (DAKVOLM_FILTER_OF).
#pragma once

#include "filter.hpp"
#include "normalize.hpp"
#include "rule.hpp"

namespace dakvolm {

template <class Id, class Blocks>
normalized_id<capacity_of<Id>> normalize_id(text_view text) noexcept {
    return normalize<capacity_of<Id>, typename Id::alphabet, Blocks>(text);
}

template <class Id, class Blocks>
bool is_valid_filtered(text_view text) noexcept {
    return is_valid_id<Id>(normalize_id<Id, Blocks>(text));
}

template <class Id, class Blocks>
reason explain_filtered(text_view text) noexcept {
    return first_failure<Id>(normalize_id<Id, Blocks>(text));
}

}  // namespace dakvolm

// The filter's three functions for every identifier over `Blocks`.
#define DAKVOLM_FILTER_OF_ID(id, Blocks)                                                      \
    template normalized_id<capacity_of<id##_id>> normalize_id<id##_id, Blocks>(text_view) noexcept; \
    template bool is_valid_filtered<id##_id, Blocks>(text_view) noexcept;                            \
    template reason explain_filtered<id##_id, Blocks>(text_view) noexcept;
#define DAKVOLM_FILTER_OF(Blocks)                           \
    DAKVOLM_IDENTIFIERS(DAKVOLM_FILTER_OF_ID, Blocks)
