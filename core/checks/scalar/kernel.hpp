// The scalar level: every text a byte at a time, in plain C++.
#pragma once

#include "checks/filter.hpp"
#include "checks/normalize.hpp"
#include "checks/rule.hpp"

namespace dakvolm::scalar {

struct code {
    // The filter's blocks, for long texts and the rows no kernel takes.
    using blocks = dakvolm::bytes;

    template <class Id>
    struct check {
        bool operator()(text_view text) const noexcept {
            return is_valid_id<Id>(normalize_scalar<capacity_of<Id>, typename Id::alphabet>(text));
        }
    };

    template <class Id>
    static reason explain(text_view text) noexcept {
        return first_failure<Id>(normalize_scalar<capacity_of<Id>, typename Id::alphabet>(text));
    }
};

}  // namespace dakvolm::scalar
