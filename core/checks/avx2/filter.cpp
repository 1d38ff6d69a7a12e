// The avx2 level's filter, compiled once for each identifier.
#include "blocks.hpp"
#include "checks/filter_body.hpp"

#if defined(DAKVOLM_X86_LEVELS)

namespace dakvolm {

DAKVOLM_FILTER_OF(avx2::blocks)

}  // namespace dakvolm

#endif
