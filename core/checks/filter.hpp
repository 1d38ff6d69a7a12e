// The check of any text through the filter: the answer for long texts at
// every level, and for all texts where a level has no kernel. It is compiled
// over the block tests of four folders (`Blocks`, see normalize.hpp, and
// filter_body.hpp): sse2/, avx2/ and neon/ over their own, scalar/ over
// `bytes`, a byte at a time; the other levels call one of these.
#pragma once

#include "identifiers.hpp"
#include "normalized_id.hpp"
#include "reason.hpp"

namespace dakvolm {

// The characters Id's alphabet keeps from the text, in order, as it stores
// them; every other character is dropped. Stops one past Id::length, which is
// enough to refuse the text.
template <class Id, class Blocks>
normalized_id<capacity_of<Id>> normalize_id(text_view text) noexcept;

// Whether the text holds a valid Id: exactly Id::length kept characters, not
// all the same, whose last two are the check digits of the others.
template <class Id, class Blocks>
bool is_valid_filtered(text_view text) noexcept;

// The first step of the check that the text fails, or reason::valid.
template <class Id, class Blocks>
reason explain_filtered(text_view text) noexcept;

}  // namespace dakvolm
