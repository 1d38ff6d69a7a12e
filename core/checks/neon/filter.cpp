// The baseline's filter on aarch64, compiled once for each identifier.
#include "blocks.hpp"
#include "checks/filter_body.hpp"

#if defined(DAKVOLM_NEON_LEVELS)

namespace dakvolm {

DAKVOLM_FILTER_OF(neon::blocks)

}  // namespace dakvolm

#endif
