// The one choice of code by instruction-set level, for every caller.
#pragma once

#include <utility>

#include "processor.hpp"

namespace dakvolm {

namespace dispatch_detail {

// One function per level, each compiled for its level with all it calls
// inlined into it (flatten), so that the body's loop and the kernel it runs
// are one piece of code of one level.
template <class Body, bool Noexcept, class R, class... A>
struct trampolines_of {
    [[gnu::flatten]] static R scalar(A... a) noexcept(Noexcept) {
        return Body::template run<level::scalar>(std::forward<A>(a)...);
    }
    [[gnu::flatten]] static R sse2(A... a) noexcept(Noexcept) {
        return Body::template run<level::sse2>(std::forward<A>(a)...);
    }
    [[gnu::flatten]] static R neon(A... a) noexcept(Noexcept) {
        return Body::template run<level::neon>(std::forward<A>(a)...);
    }
#if defined(DAKVOLM_X86_LEVELS)
    DAKVOLM_TARGET(DAKVOLM_ISA_SSSE3) [[gnu::flatten]] static R ssse3(A... a) noexcept(Noexcept) {
        return Body::template run<level::ssse3>(std::forward<A>(a)...);
    }
    DAKVOLM_TARGET(DAKVOLM_ISA_AVX2_LEVEL) [[gnu::flatten]] static R avx2(A... a) noexcept(Noexcept) {
        return Body::template run<level::avx2>(std::forward<A>(a)...);
    }
    DAKVOLM_TARGET(DAKVOLM_ISA_AVX512) [[gnu::flatten]] static R avx512(A... a) noexcept(Noexcept) {
        return Body::template run<level::avx512>(std::forward<A>(a)...);
    }
#endif

    static auto at(level l) noexcept -> R (*)(A...) noexcept(Noexcept) {
        switch (l) {
#if defined(DAKVOLM_X86_LEVELS)
            case level::avx512:
                return avx512;
            case level::avx2:
                return avx2;
            case level::ssse3:
                return ssse3;
#endif
            case level::sse2:
                return sse2;
            case level::neon:
                return neon;
            default:
                return scalar;
        }
    }
};

// The signature's parts; clang does not deduce a noexcept(bool) here.
template <class Body, class Signature>
struct trampolines;

template <class Body, class R, class... A>
struct trampolines<Body, R(A...)> : trampolines_of<Body, false, R, A...> {};

template <class Body, class R, class... A>
struct trampolines<Body, R(A...) noexcept> : trampolines_of<Body, true, R, A...> {};

}  // namespace dispatch_detail

// The function that runs Body::run<l>, compiled for level `l`. A body is a
// type with `signature`, a function type, and `run`, a static member template
// over the level of that type. A new level is added here, in `levels` and
// `runs`, and in the kernels' is_valid_at; every caller then has it.
template <class Body>
auto compiled_for(level l) noexcept {
    return dispatch_detail::trampolines<Body, typename Body::signature>::at(l);
}

}  // namespace dakvolm
