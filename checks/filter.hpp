// The check of any text through the filter: the answer for long texts at
// every level, and for all texts where a level has no kernel. Each level's
// folder compiles it over its own block tests (`Blocks`, see normalize.hpp);
// the baseline's is the one any caller may use.
#pragma once

#include "identifiers.hpp"
#include "levels.hpp"
#include "normalized_id.hpp"
#include "reason.hpp"

#if defined(DAKVOLM_X86_LEVELS)
#include "sse2/blocks.hpp"
#elif defined(DAKVOLM_NEON_LEVELS)
#include "neon/blocks.hpp"
#else
#include "normalize.hpp"
#endif

namespace dakvolm {

#if defined(DAKVOLM_X86_LEVELS)
using baseline_blocks = sse2::blocks;
#elif defined(DAKVOLM_NEON_LEVELS)
using baseline_blocks = neon::blocks;
#else
using baseline_blocks = bytes;
#endif

// The characters Id's alphabet keeps from the text, in order, as it stores
// them; every other character is dropped. Stops one past Id::length, which is
// enough to refuse the text.
template <class Id, class Blocks = baseline_blocks>
normalized_id<Id::capacity> normalize_id(text_view text) noexcept;

// Whether the text holds a valid Id: exactly Id::length kept characters, not
// all the same, whose last two are the check digits of the others.
template <class Id, class Blocks = baseline_blocks>
bool is_valid_filtered(text_view text) noexcept;

// The first step of the check that the text fails, or reason::valid.
template <class Id, class Blocks = baseline_blocks>
reason explain_filtered(text_view text) noexcept;

}  // namespace dakvolm
