// The sse2 level: every text through the baseline's filter.
#pragma once

#include "blocks.hpp"
#include "checks/filter.hpp"

#if defined(DAKVOLM_X86_LEVELS)

namespace dakvolm::sse2 {

struct code {
    // The filter's blocks, for long texts and the rows no kernel takes.
    using blocks = sse2::blocks;

    template <class Id>
    struct check {
        bool operator()(text_view text) const noexcept { return is_valid_filtered<Id, blocks>(text); }
    };

    template <class Id>
    static reason explain(text_view text) noexcept {
        return explain_filtered<Id, blocks>(text);
    }
};

}  // namespace dakvolm::sse2

#endif
