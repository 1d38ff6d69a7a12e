// What this processor runs, asked of the processor itself for each feature
// of a level's target.
#include "levels.hpp"

namespace dakvolm {

namespace {

// Whether `text`, comma-separated, names only features that `known` accepts.
template <class Known>
constexpr bool names_only(std::string_view text, Known known) {
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        if (!known(text.substr(0, comma))) return false;
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return true;
}

#if defined(DAKVOLM_X86_LEVELS)
// Every feature a target may name, each asked of the processor by its name
// (the builtin takes a literal). The features' state in the operating
// system (the wide registers saved on a switch) is part of the answer.
#define DAKVOLM_FEATURES(feature)                                                                                   \
    feature(sse2) feature(ssse3) feature(popcnt) feature(bmi) feature(bmi2) feature(avx2) feature(avx512f)          \
        feature(avx512bw) feature(avx512vl) feature(avx512vbmi) feature(avx512vbmi2)

constexpr bool is_feature(std::string_view name) {
#define DAKVOLM_IS(f) name == #f ||
    return DAKVOLM_FEATURES(DAKVOLM_IS) false;
#undef DAKVOLM_IS
}

constexpr bool targets_named = [] {
    for (const level_row& row : level_rows)
        if (!names_only(row.target, is_feature)) return false;
    return true;
}();
static_assert(targets_named, "a level's target names a feature that DAKVOLM_FEATURES cannot ask about");

#if !defined(DAKVOLM_EMULATED)
bool supports(std::string_view name) noexcept {
#define DAKVOLM_ASK(f) \
    if (name == #f) return __builtin_cpu_supports(#f);
    DAKVOLM_FEATURES(DAKVOLM_ASK)
#undef DAKVOLM_ASK
    return false;
}
#endif
#else
// No level here has a target: the architecture's baseline runs them all.
bool supports(std::string_view) noexcept { return true; }
#endif

}  // namespace

bool runs(level l) noexcept {
#if defined(DAKVOLM_EMULATED)
    (void)l;
    return true;
#else
#if defined(DAKVOLM_X86_LEVELS)
    __builtin_cpu_init();
#endif
    return names_only(row_of(l).target, supports);
#endif
}

level best_level() noexcept {
    for (const level l : levels)
        if (runs(l)) return l;
    return levels[std::size(levels) - 1];
}

}  // namespace dakvolm
