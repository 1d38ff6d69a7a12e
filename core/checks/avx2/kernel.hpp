// The avx2 level: the short-text kernel where a text fits, the filter with
// AVX2's skipping where it does not, and the column kernel.
#pragma once

#include "blocks.hpp"
#include "checks/filter.hpp"
#include "checks/short_text.hpp"
#include "rows.hpp"
#include "text.hpp"

#if defined(DAKVOLM_X86_LEVELS)

namespace dakvolm::avx2 {

struct code {
    // The filter's blocks, for long texts and the rows no kernel takes.
    using blocks = avx2::blocks;

    // The two-load kernel refuses a text shorter than Id::length bytes at
    // once: every kept character is one byte.
    template <class Id>
    struct check {
        DAKVOLM_TARGET_OF(avx2) bool operator()(text_view text) const noexcept {
            if (text.size() > short_text_limit) [[unlikely]]
                return is_valid_filtered<Id, blocks>(text);
            if (text.size() < Id::length) return false;
            return is_valid_packed<Id>(pack_text<Id>(text));
        }
    };

    template <class Id>
    DAKVOLM_TARGET_OF(avx2) static reason explain(text_view text) noexcept {
        if (text.size() > short_text_limit) return explain_filtered<Id, blocks>(text);
        if (text.size() < Id::length) return reason::length;
        return reason_of_packed<Id>(pack_text<Id>(text));
    }

    template <class Id, class Group>
    DAKVOLM_TARGET_OF(avx2) static unsigned group_answers(const Group& rows, std::size_t longest) noexcept {
        return avx2::group_answers<Id>(rows, longest);
    }
};

}  // namespace dakvolm::avx2

#endif
