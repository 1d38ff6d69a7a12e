// The processor facts the filter dispatches on, read once at load time.
#include "normalize.hpp"

namespace dakvolm {

namespace {

bool detect_avx2() noexcept {
#ifdef DAKVOLM_HAS_AVX2_DISPATCH
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

}  // namespace

const bool cpu_has_avx2 = detect_avx2();

}  // namespace dakvolm
