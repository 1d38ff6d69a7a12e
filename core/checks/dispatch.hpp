// The one choice of code by instruction-set level, for every caller.
#pragma once

#include <utility>

#include "levels.hpp"

namespace dakvolm {

namespace dispatch_detail {

// One function per level of the table, each compiled for its level's
// target with all it calls inlined into it (flatten), so that the body's
// loop and the kernel it runs are one piece of code of one level. Not in
// the emulated build, where the emulation's every instruction is a loop:
// inlined whole, they take the compiler many minutes.
#if defined(DAKVOLM_EMULATED)
#define DAKVOLM_FLATTEN
#else
#define DAKVOLM_FLATTEN [[gnu::flatten]]
#endif
template <class Body, bool Noexcept, class R, class... A>
struct trampolines_of {
#define DAKVOLM_TRAMPOLINE(name, groups, reads)                                                                   \
    DAKVOLM_TARGET_OF(name) DAKVOLM_FLATTEN static R name(A... a) noexcept(Noexcept) {                          \
        return Body::template run<level::name>(std::forward<A>(a)...);                                           \
    }
    DAKVOLM_LEVELS(DAKVOLM_TRAMPOLINE)
#undef DAKVOLM_TRAMPOLINE

    static auto at(level l) noexcept -> R (*)(A...) noexcept(Noexcept) {
#define DAKVOLM_CASE(name, groups, reads) \
    case level::name:                    \
        return name;
        switch (l) { DAKVOLM_LEVELS(DAKVOLM_CASE) }
#undef DAKVOLM_CASE
        return nullptr;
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
// over the level of that type. Every level of the table has one.
template <class Body>
auto compiled_for(level l) noexcept {
    return dispatch_detail::trampolines<Body, typename Body::signature>::at(l);
}

// The function of Body for the best level this processor runs, chosen once,
// when the library is loaded. Read it in calls, not in another static
// initialiser: the initialisers of templates run in no set order.
template <class Body>
inline const auto at_best = compiled_for<Body>(best_level());

}  // namespace dakvolm
