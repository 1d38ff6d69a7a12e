// The instruction-set levels the checks have code for, how a function is
// compiled for one, and what this processor runs.
#pragma once

#include <string_view>

// Code of a level above the baseline is compiled for it function by function
// (DAKVOLM_TARGET), so one build runs on every processor of its
// architecture, and is only called once the processor is known to run it.
#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#define DAKVOLM_X86_LEVELS 1
#define DAKVOLM_TARGET(isa) [[gnu::target(isa)]]
#define DAKVOLM_ISA_SSSE3 "ssse3"
#define DAKVOLM_ISA_AVX2 "avx2"
#define DAKVOLM_ISA_AVX2_LEVEL "avx2,bmi,bmi2,popcnt"
#define DAKVOLM_ISA_AVX512 "avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,bmi,bmi2,popcnt"
#endif
#if defined(__ARM_NEON) && defined(__aarch64__)
#define DAKVOLM_NEON_LEVEL 1
#endif

namespace dakvolm {

// scalar: plain C++. sse2: the vector filter of any x86-64. ssse3: the x86
// short-text kernel (pshufb, pmaddubsw). avx2: the short-text kernel packing
// the kept characters through a table of shuffles (AVX2, BMI, BMI2,
// POPCNT). avx512: the short-text kernel with a masked load and vpcompressb
// (AVX-512 BW, VL, VBMI and VBMI2). neon: the aarch64 short-text kernel and
// filter.
enum class level { scalar, sse2, ssse3, avx2, avx512, neon };

// Every level, best first: the first one a processor runs is its best.
inline constexpr level levels[] = {level::avx512, level::avx2, level::ssse3, level::neon, level::sse2, level::scalar};

// The level's name, as the tests and benchmarks call it.
std::string_view name_of(level l) noexcept;

// Whether this processor, and the operating system, run code of `l`.
bool runs(level l) noexcept;

// The best level this processor runs. It asks the processor on each call,
// which is cheap, so that it can serve static initialisers in any order.
level best_level() noexcept;

// Whether this processor runs AVX2 code, for the filter's skipping of long
// runs of dropped bytes.
extern const bool cpu_has_avx2;

}  // namespace dakvolm
