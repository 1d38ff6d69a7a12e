// The avx512bw short-text kernel: a text of up to 32 bytes read with one
// masked load, so that its bytes sit in the same lanes whatever its length
// and no branch tells a 14-byte text from an 18-byte one; its kept
// characters packed with AVX2's table shuffles and checked by AVX2's sums.
#pragma once

#include <cstdint>

#include "checks/avx2/text.hpp"

#if defined(DAKVOLM_X86_LEVELS)

namespace dakvolm::avx512bw {

template <class Id>
DAKVOLM_TARGET_OF(avx512bw) inline avx2::packed_id pack_text(text_view text) noexcept {
    const __mmask32 inside = _bzhi_u32(~0u, static_cast<unsigned>(text.size()));
    const avx2::classified<32> block =
        avx2::classify<typename Id::alphabet>(_mm256_maskz_loadu_epi8(inside, text.data()));
    const std::uint64_t kept = avx2::mask_of(block.kept) & inside;
    return {avx2::pack_both(block.values, kept & 0xFFFF, kept >> 16),
            static_cast<unsigned>(_mm_popcnt_u64(kept))};
}

}  // namespace dakvolm::avx512bw

#endif
