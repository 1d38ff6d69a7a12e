// The filter's checks over one level's blocks, for the file of that level
// that compiles them (DAKVOLM_FILTER_OF).
#pragma once

#include "filter.hpp"
#include "normalize.hpp"

namespace dakvolm {

template <class Id, class Blocks>
normalized_id<Id::capacity> normalize_id(text_view text) noexcept {
    return normalize<Id::capacity, typename Id::alphabet, Blocks>(text);
}

template <class Id, class Blocks>
bool is_valid_filtered(text_view text) noexcept {
    return is_valid_id(normalize_id<Id, Blocks>(text), Id::first_weights, Id::second_weights);
}

template <class Id, class Blocks>
reason explain_filtered(text_view text) noexcept {
    return first_failure(normalize_id<Id, Blocks>(text), Id::first_weights, Id::second_weights);
}

}  // namespace dakvolm

// The filter's three functions for both identifiers over `Blocks`.
#define DAKVOLM_FILTER_OF(Blocks)                                                                       \
    template normalized_id<cpf_id::capacity> normalize_id<cpf_id, Blocks>(text_view) noexcept;          \
    template normalized_id<cnpj_id::capacity> normalize_id<cnpj_id, Blocks>(text_view) noexcept;        \
    template bool is_valid_filtered<cpf_id, Blocks>(text_view) noexcept;                                \
    template bool is_valid_filtered<cnpj_id, Blocks>(text_view) noexcept;                               \
    template reason explain_filtered<cpf_id, Blocks>(text_view) noexcept;                               \
    template reason explain_filtered<cnpj_id, Blocks>(text_view) noexcept;
