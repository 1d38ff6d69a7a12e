// The baseline's filter on x86-64, compiled once for each identifier.
#include "blocks.hpp"
#include "checks/filter_body.hpp"

#if defined(DAKVOLM_X86_LEVELS)

namespace dakvolm {

DAKVOLM_FILTER_OF(sse2::blocks)

}  // namespace dakvolm

#endif
