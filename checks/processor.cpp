// What this processor runs, asked of the processor itself.
#include "processor.hpp"

namespace dakvolm {

std::string_view name_of(level l) noexcept {
    switch (l) {
        case level::sse2:
            return "sse2";
        case level::ssse3:
            return "ssse3";
        case level::avx2:
            return "avx2";
        case level::avx512:
            return "avx512";
        case level::neon:
            return "neon";
        // No default label, so a compiler can warn when a new level lacks a name; a value outside
        // the enumeration also reads "scalar".
        case level::scalar:
            break;
    }
    return "scalar";
}

#if defined(DAKVOLM_X86_LEVELS)
bool runs(level l) noexcept {
    // Fills the feature data the queries below read; needed because a static initialiser may call
    // this before the runtime's own constructors have.
    __builtin_cpu_init();
    switch (l) {
        case level::ssse3:
            return __builtin_cpu_supports("ssse3");
        case level::avx2:
            return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
                   __builtin_cpu_supports("popcnt");
        case level::avx512:
            return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") &&
                   __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
                   __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
        // SSE2 is part of x86-64, so neither level needs a query; neon lands here and gives false.
        default:
            return l == level::scalar || l == level::sse2;
    }
}
#elif defined(DAKVOLM_NEON_LEVEL)
bool runs(level l) noexcept { return l == level::scalar || l == level::neon; }
#else
bool runs(level l) noexcept { return l == level::scalar; }
#endif

namespace {

// Asks for AVX2 alone, without the BMI and POPCNT that `runs` also wants for level::avx2.
bool detect_avx2() noexcept {
#if defined(DAKVOLM_X86_LEVELS)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

}  // namespace

level best_level() noexcept {
    // Order decides: with AVX2, BMI and POPCNT but no AVX-512, avx512 fails and avx2 is returned.
    for (const level l : levels)
        if (runs(l)) return l;
    return level::scalar;
}

// Set during dynamic initialisation, so an initialiser in another file that runs earlier reads
// false.
const bool cpu_has_avx2 = detect_avx2();

}  // namespace dakvolm
