// The filter's check and its reasons, compiled once for each identifier.
#include "filter.hpp"

#include "reason.hpp"
#include "normalize.hpp"

namespace dakvolm {

template <class Id>
normalized_id<Id::capacity> normalize_id(text_view text) noexcept {
    return normalize<Id::capacity, typename Id::alphabet>(text);
}

template <class Id>
bool is_valid_filtered(text_view text) noexcept {
    return is_valid_id(normalize_id<Id>(text), Id::first_weights, Id::second_weights);
}

template <class Id>
reason explain_filtered(text_view text) noexcept {
    return first_failure(normalize_id<Id>(text), Id::first_weights, Id::second_weights);
}

template normalized_id<cpf_id::capacity> normalize_id<cpf_id>(text_view) noexcept;
template normalized_id<cnpj_id::capacity> normalize_id<cnpj_id>(text_view) noexcept;
template bool is_valid_filtered<cpf_id>(text_view) noexcept;
template bool is_valid_filtered<cnpj_id>(text_view) noexcept;
template reason explain_filtered<cpf_id>(text_view) noexcept;
template reason explain_filtered<cnpj_id>(text_view) noexcept;

}  // namespace dakvolm
