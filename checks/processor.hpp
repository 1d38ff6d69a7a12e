// The instruction-set levels the checks have code for, and what this
// processor runs.
#pragma once

namespace dakvolm {

// scalar: plain C++. sse2: the vector filter of any x86-64. ssse3: the x86
// short-text kernel (pshufb, pmaddubsw). avx512: the short-text kernel with a
// masked load and vpcompressb (AVX-512 BW, VL, VBMI and VBMI2). neon: the aarch64
// short-text kernel and filter.
enum class level { scalar, sse2, ssse3, avx512, neon };

// Whether this processor, and the operating system, run code of `l`.
bool runs(level l) noexcept;

// The best level this processor runs. It asks the processor on each call,
// which is cheap, so that it can serve static initialisers in any order.
level best_level() noexcept;

// Whether this processor runs AVX2 code, for the filter's skipping of long
// runs of dropped bytes.
extern const bool cpu_has_avx2;

}  // namespace dakvolm
