// Each check at each level of the table: the code of the level's folder,
// as one function per level, for every caller.
#pragma once

#include <type_traits>

#include "dispatch.hpp"
#include "filter.hpp"
#include "identifiers.hpp"
#include "levels.hpp"
#include "reason.hpp"
#include "short_text.hpp"

// Each level's folder, checks/<name>/kernel.hpp, which the build lists
// (a folder of another architecture holds nothing here).
#include "checks/level_kernels.hpp"

namespace dakvolm {

// The block tests of the architecture's baseline, for the filter outside
// the levels (the fuzzers, the probe).
#if defined(DAKVOLM_X86_LEVELS)
using baseline_blocks = sse2::blocks;
#elif defined(DAKVOLM_NEON_LEVELS)
using baseline_blocks = neon::blocks;
#else
using baseline_blocks = bytes;
#endif

// A level's code, `dakvolm::<name>::code`: `check<Id>`, a type whose
// value (built once before a loop, where it holds constants) tells whether
// a text of any length holds a valid Id; `explain<Id>`, the first step a
// text fails, for a text the check refused (valid or not, it must be
// right); and, where the level's row reads groups, `group_answers<Id>`,
// the answers of a group of rows (see rows.hpp) as bits.
template <level L>
struct code_of;
#define DAKVOLM_CODE(name, groups, reads) \
    template <>                          \
    struct code_of<level::name> : name::code {};
DAKVOLM_LEVELS(DAKVOLM_CODE)
#undef DAKVOLM_CODE

// The filter's check of Id over level L's blocks, for a row no kernel takes.
template <level L, class Id>
struct filtered_check {
    bool operator()(text_view text) const noexcept {
        return is_valid_filtered<Id, typename code_of<L>::blocks>(text);
    }
};

template <level L, class Id>
using check_at =
    std::conditional_t<kernels_take<Id>, typename code_of<L>::template check<Id>, filtered_check<L, Id>>;

// Whether level L checks the rows of a column of Id a group at a time.
template <level L, class Id>
inline constexpr bool groups_at = reads_groups(L) && kernels_take<Id>;

// Whether `text` holds a valid Id, with code of level L (which the caller
// makes sure the processor runs).
template <level L, class Id>
inline bool is_valid_at(text_view text) noexcept {
    return check_at<L, Id>{}(text);
}

// The first step a text the check refused fails, with code of level L.
template <level L, class Id>
inline reason explain_at(text_view text) noexcept {
    if constexpr (kernels_take<Id>)
        return code_of<L>::template explain<Id>(text);
    else
        return explain_filtered<Id, typename code_of<L>::blocks>(text);
}

// The first step `text` fails with code of level L: `valid` exactly where
// the check answers true, and the level's reason for the rest, so that a
// valid text costs no more than its check.
template <level L, class Id>
inline reason reason_at(const check_at<L, Id>& check, text_view text) noexcept {
    if (check(text)) [[likely]]
        return reason::valid;
    return explain_at<L, Id>(text);
}

using check_function = bool (*)(text_view) noexcept;
using explain_function = reason (*)(text_view) noexcept;

// The check of Id as one out-of-line function: for callers that pay more
// per text than a call, such as a loop over Python objects.
template <class Id>
struct check_body {
    using signature = bool(text_view) noexcept;
    template <level L>
    static bool run(text_view text) noexcept {
        return is_valid_at<L, Id>(text);
    }
};

template <class Id>
struct explain_body {
    using signature = reason(text_view) noexcept;
    template <level L>
    static reason run(text_view text) noexcept {
        return reason_at<L, Id>(check_at<L, Id>{}, text);
    }
};

// The check of Id with the code of level `l`.
template <class Id>
check_function check_for(level l) noexcept {
    return compiled_for<check_body<Id>>(l);
}

// The reason for a text of Id with the code of level `l`.
template <class Id>
explain_function explain_for(level l) noexcept {
    return compiled_for<explain_body<Id>>(l);
}

}  // namespace dakvolm
