// The x86 vector instructions, as the processor has them or, in the
// emulated build, as an emulation gives them under the same names.
#pragma once

#include "levels.hpp"

#if defined(DAKVOLM_X86_LEVELS)
#if defined(DAKVOLM_EMULATED)
// Named by the build: the emulation and what the build adds to it.
#include DAKVOLM_EMULATED
#else
#include <immintrin.h>
#endif
#endif
