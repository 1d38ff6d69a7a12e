// The avx512bw level, for AVX-512 processors without VBMI: a short text
// with one masked load, longer ones through the filter with AVX2's
// skipping, and a column's rows four to a 64-byte register.
#pragma once

#include "checks/avx2/blocks.hpp"
#include "checks/filter.hpp"
#include "checks/short_text.hpp"
#include "rows.hpp"
#include "text.hpp"

#if defined(DAKVOLM_X86_LEVELS)

namespace dakvolm::avx512bw {

struct code {
    template <class Id>
    struct check {
        DAKVOLM_TARGET_OF(avx512bw) bool operator()(text_view text) const noexcept {
            if (text.size() > short_text_limit) [[unlikely]]
                return is_valid_filtered<Id, avx2::blocks>(text);
            return avx2::is_valid_packed<Id>(pack_text<Id>(text));
        }
    };

    template <class Id>
    DAKVOLM_TARGET_OF(avx512bw) static reason explain(text_view text) noexcept {
        if (text.size() > short_text_limit) return explain_filtered<Id, avx2::blocks>(text);
        return avx2::reason_of_packed<Id>(pack_text<Id>(text));
    }

    template <class Id, class Group>
    DAKVOLM_TARGET_OF(avx512bw) static unsigned group_answers(const Group& rows, std::size_t longest) noexcept {
        return avx512bw::group_answers<Id>(rows, longest);
    }
};

}  // namespace dakvolm::avx512bw

#endif
