// Each check at each instruction-set level: the short-text kernel of the
// level where it has one and the text fits, else the filter.
#pragma once

#include "dispatch.hpp"
#include "filter.hpp"
#include "identifiers.hpp"
#include "normalize.hpp"
#include "processor.hpp"
#include "reason.hpp"
#include "short_avx2.hpp"
#include "short_avx512.hpp"
#include "short_neon.hpp"
#include "short_ssse3.hpp"

namespace dakvolm {

#if defined(DAKVOLM_X86_LEVELS)
// The check of the avx512 level, on a text of any length, with the kernel's
// constants `c`: the kernel where the text fits, else the filter, unless its
// first 32 bytes already keep too many characters.
template <class Id>
DAKVOLM_TARGET(DAKVOLM_ISA_AVX512) inline bool is_valid_avx512_level(
    text_view text, const short_avx512::avx512_constants<Id>& c) noexcept {
    if (text.size() > short_text_limit) [[unlikely]] {
        if (short_avx512::starts_too_long_avx512<Id>(text, c)) return false;
        return is_valid_filtered<Id>(text);
    }
    return short_avx512::is_valid_avx512<Id>(text, c);
}
#endif

// Whether `text` holds a valid Id, with code of level L (which the caller
// makes sure the processor runs). The two-load kernels refuse a text
// shorter than Id::length bytes at once: every kept character is one byte.
template <level L, class Id>
inline bool is_valid_at(text_view text) noexcept {
    if constexpr (L == level::scalar) {
        return is_valid_id(normalize_scalar<Id::capacity, typename Id::alphabet>(text), Id::first_weights,
                           Id::second_weights);
    } else if constexpr (L == level::sse2) {
        return is_valid_filtered<Id>(text);
    } else if constexpr (L == level::avx512) {
#if defined(DAKVOLM_X86_LEVELS)
        return is_valid_avx512_level<Id>(text, short_avx512::make_avx512_constants<Id>());
#else
        return is_valid_filtered<Id>(text);
#endif
    } else {
        if (text.size() > short_text_limit) [[unlikely]]
            return is_valid_filtered<Id>(text);
        if (text.size() < Id::length) return false;
#if defined(DAKVOLM_X86_LEVELS)
        if constexpr (L == level::ssse3) return short_ssse3::is_valid_ssse3<Id>(text);
        if constexpr (L == level::avx2) return short_avx2::is_valid_avx2<Id>(text);
#endif
#if defined(DAKVOLM_NEON_LEVEL)
        if constexpr (L == level::neon) return short_neon::is_valid_neon<Id>(text);
#endif
        return is_valid_filtered<Id>(text);
    }
}

// The check of Id at level L as a loop over many texts wants it: where the
// level's kernel has constants, they are built once, before the loop.
template <level L, class Id>
struct loop_check {
    bool operator()(text_view text) const noexcept { return is_valid_at<L, Id>(text); }
};

#if defined(DAKVOLM_X86_LEVELS)
template <class Id>
struct loop_check<level::avx512, Id> {
    short_avx512::avx512_constants<Id> constants;

    DAKVOLM_TARGET(DAKVOLM_ISA_AVX512) loop_check() noexcept : constants(short_avx512::make_avx512_constants<Id>()) {
        short_avx512::hide_from_optimizer(constants);
    }
    DAKVOLM_TARGET(DAKVOLM_ISA_AVX512) bool operator()(text_view text) const noexcept {
        return is_valid_avx512_level<Id>(text, constants);
    }
};
#endif

using check_function = bool (*)(text_view) noexcept;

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

// The check of Id with the code of level `l`.
template <class Id>
check_function check_for(level l) noexcept {
    return compiled_for<check_body<Id>>(l);
}

// The first step `text` fails, with code of level L: the levels with AVX2
// read it as their short-text kernel does where it fits, the others through
// the filter.
template <level L, class Id>
inline reason reason_at(text_view text) noexcept {
#if defined(DAKVOLM_X86_LEVELS)
    if constexpr (L == level::avx2 || L == level::avx512) {
        if (text.size() < Id::length) return reason::length;
        if (text.size() <= short_text_limit) return short_avx2::reason_avx2<Id>(text);
    }
#endif
    return explain_filtered<Id>(text);
}

using explain_function = reason (*)(text_view) noexcept;

// The reason for a text with the check of level L: `valid` exactly where the
// check answers true, and reason_at's for the rest, so that a valid text
// costs no more than its check.
template <class Id>
struct explain_body {
    using signature = reason(text_view) noexcept;
    template <level L>
    static reason run(text_view text) noexcept {
        if (is_valid_at<L, Id>(text)) [[likely]]
            return reason::valid;
        return reason_at<L, Id>(text);
    }
};

// The reason for a text of Id with the code of level `l`.
template <class Id>
explain_function explain_for(level l) noexcept {
    return compiled_for<explain_body<Id>>(l);
}

}  // namespace dakvolm
