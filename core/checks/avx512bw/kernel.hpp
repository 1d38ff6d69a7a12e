// The avx512bw level, for AVX-512 processors without VBMI: AVX2's code,
// compiled with AVX-512 BW and VL at hand (its compares into masks, 32
// vector registers). Code of its own measured slower: one masked load of
// the whole text, against AVX2's two paths, whose branch a column of one
// form predicts; a column's rows four to a 64-byte register; the rows'
// forms tested with masks, against AVX2's vector compares.
#pragma once

#include "checks/avx2/kernel.hpp"

#if defined(DAKVOLM_X86_LEVELS)

namespace dakvolm::avx512bw {

struct code {
    // The filter's blocks, for long texts and the rows no kernel takes.
    using blocks = avx2::blocks;

    template <class Id>
    using check = avx2::code::check<Id>;

    template <class Id>
    DAKVOLM_TARGET_OF(avx512bw) static reason explain(text_view text) noexcept {
        return avx2::code::explain<Id>(text);
    }

    template <class Id, class Group>
    DAKVOLM_TARGET_OF(avx512bw) static unsigned group_answers(const Group& rows, std::size_t longest) noexcept {
        return avx2::group_answers<Id>(rows, longest);
    }
};

}  // namespace dakvolm::avx512bw

#endif
