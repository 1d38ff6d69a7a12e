// The scalar level: every text a byte at a time, in plain C++.
#pragma once

#include "checks/identifiers.hpp"
#include "checks/normalize.hpp"
#include "checks/reason.hpp"

namespace dakvolm::scalar {

struct code {
    template <class Id>
    struct check {
        bool operator()(text_view text) const noexcept {
            return is_valid_id(normalize_scalar<Id::capacity, typename Id::alphabet>(text), Id::first_weights,
                               Id::second_weights);
        }
    };

    template <class Id>
    static reason explain(text_view text) noexcept {
        return first_failure(normalize_scalar<Id::capacity, typename Id::alphabet>(text), Id::first_weights,
                             Id::second_weights);
    }
};

}  // namespace dakvolm::scalar
