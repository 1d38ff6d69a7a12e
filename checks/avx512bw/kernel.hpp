// The avx512bw level, for AVX-512 processors without VBMI: a text as the
// avx2 level checks it (one masked load of the whole text measured slower
// than AVX2's two paths, whose branch a column of one form predicts), and
// a column's written CNPJs packed by their form.
#pragma once

#include "checks/avx2/kernel.hpp"
#include "rows.hpp"

#if defined(DAKVOLM_X86_LEVELS)

namespace dakvolm::avx512bw {

struct code {
    template <class Id>
    using check = avx2::code::check<Id>;

    template <class Id>
    DAKVOLM_TARGET_OF(avx512bw) static reason explain(text_view text) noexcept {
        return avx2::code::explain<Id>(text);
    }

    template <class Id, class Group>
    DAKVOLM_TARGET_OF(avx512bw) static unsigned group_answers(const Group& rows, std::size_t longest) noexcept {
        return avx512bw::group_answers<Id>(rows, longest);
    }
};

}  // namespace dakvolm::avx512bw

#endif
