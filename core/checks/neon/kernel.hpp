// The neon level: the short-text kernel where a text fits, the filter 16
// bytes at a time where it does not, and the column kernel.
#pragma once

#include "blocks.hpp"
#include "checks/filter.hpp"
#include "rows.hpp"
#include "text.hpp"

#if defined(DAKVOLM_NEON_LEVELS)

namespace dakvolm::neon {

struct code {
    // The filter's blocks, for long texts and the rows no kernel takes.
    using blocks = neon::blocks;

    template <class Id>
    struct check {
        bool operator()(text_view text) const noexcept {
            if (text.size() > short_text_limit) [[unlikely]]
                return is_valid_filtered<Id, blocks>(text);
            if (text.size() < Id::length) return false;
            return is_valid_text<Id>(text);
        }
    };

    template <class Id>
    static reason explain(text_view text) noexcept {
        return explain_filtered<Id, blocks>(text);
    }

    template <class Id, class Group>
    static unsigned group_answers(const Group& rows, std::size_t longest) noexcept {
        return neon::group_answers<Id>(rows, longest);
    }
};

}  // namespace dakvolm::neon

#endif
