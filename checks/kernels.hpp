// Each check at each instruction-set level: the short-text kernel of the
// level where it has one and the text fits, else the filter.
#pragma once

#include "check_digit.hpp"
#include "cnpj.hpp"
#include "cpf.hpp"
#include "normalize.hpp"
#include "processor.hpp"
#include "short_neon.hpp"
#include "short_x86.hpp"

namespace dakvolm {

// The check of Id on `text` through the filter alone, out of line: the
// answer for long texts at every level, and for all texts at sse2.
template <class Id>
bool is_valid_filtered(text_view text) noexcept {
    if constexpr (Id::has_letters)
        return is_valid_cnpj(text);
    else
        return is_valid_cpf(text);
}

#if defined(DAKVOLM_HAS_X86_KERNELS)
// The check of the avx512 level, on a text of any length, with the kernel's
// constants `c`: the kernel where the text fits, else the filter, unless its
// first 32 bytes already keep too many characters.
template <class Id>
[[gnu::target(DAKVOLM_AVX512_TARGET)]] inline bool is_valid_avx512_level(
    text_view text, const short_x86::avx512_constants<Id>& c) noexcept {
    if (text.size() > short_text_limit) [[unlikely]] {
        if (short_x86::starts_too_long_avx512<Id>(text, c)) return false;
        return is_valid_filtered<Id>(text);
    }
    return short_x86::is_valid_avx512<Id>(text, c);
}
#endif

// Whether `text` holds a valid Id, with code of level L (which the caller
// makes sure the processor runs). The two-load kernels refuse a text
// shorter than Id::length bytes at once: every kept character is one byte.
template <level L, class Id>
inline bool is_valid_at(text_view text) noexcept {
    if constexpr (L == level::scalar) {
        return is_valid_id(normalize_scalar<Id::length + 1, typename Id::alphabet>(text), Id::first_weights,
                           Id::second_weights);
    } else if constexpr (L == level::sse2) {
        return is_valid_filtered<Id>(text);
    } else if constexpr (L == level::avx512) {
#if defined(DAKVOLM_HAS_X86_KERNELS)
        return is_valid_avx512_level<Id>(text, short_x86::make_avx512_constants<Id>());
#else
        return is_valid_filtered<Id>(text);
#endif
    } else {
        if (text.size() > short_text_limit) [[unlikely]]
            return is_valid_filtered<Id>(text);
        if (text.size() < Id::length) return false;
#if defined(DAKVOLM_HAS_X86_KERNELS)
        if constexpr (L == level::ssse3) return short_x86::is_valid_ssse3<Id>(text);
#endif
#if defined(DAKVOLM_HAS_NEON_KERNEL)
        if constexpr (L == level::neon) return short_neon::is_valid_neon<Id>(text);
#endif
        return is_valid_filtered<Id>(text);
    }
}

// The check of Id at level L as a loop over many texts wants it: where the
// level's kernel has constants, they are built once and held in registers.
template <level L, class Id>
struct loop_check {
    bool operator()(text_view text) const noexcept { return is_valid_at<L, Id>(text); }
};

#if defined(DAKVOLM_HAS_X86_KERNELS)
template <class Id>
struct loop_check<level::avx512, Id> {
    short_x86::avx512_constants<Id> constants;

    [[gnu::target(DAKVOLM_AVX512_TARGET)]] loop_check() noexcept : constants(short_x86::make_avx512_constants<Id>()) {
        short_x86::hold_in_registers(constants);
    }
    [[gnu::target(DAKVOLM_AVX512_TARGET)]] bool operator()(text_view text) const noexcept {
        return is_valid_avx512_level<Id>(text, constants);
    }
};
#endif

using check_function = bool (*)(text_view) noexcept;

// Each level's check compiled for it, as one out-of-line function: for
// callers that pay more per text than a call, such as a loop over Python
// objects.
template <level L, class Id>
[[gnu::flatten]] bool check_portable(text_view text) noexcept {
    return is_valid_at<L, Id>(text);
}

#if defined(DAKVOLM_HAS_X86_KERNELS)
template <class Id>
[[gnu::target("ssse3"), gnu::flatten]] bool check_ssse3(text_view text) noexcept {
    return is_valid_at<level::ssse3, Id>(text);
}

template <class Id>
[[gnu::target(DAKVOLM_AVX512_TARGET), gnu::flatten]] bool check_avx512(text_view text) noexcept {
    return is_valid_at<level::avx512, Id>(text);
}
#endif

// The check of Id with the code of level `l`.
template <class Id>
check_function check_for(level l) noexcept {
    switch (l) {
#if defined(DAKVOLM_HAS_X86_KERNELS)
        case level::avx512:
            return check_avx512<Id>;
        case level::ssse3:
            return check_ssse3<Id>;
#endif
        case level::sse2:
            return check_portable<level::sse2, Id>;
        case level::neon:
            return check_portable<level::neon, Id>;
        default:
            return check_portable<level::scalar, Id>;
    }
}

}  // namespace dakvolm
