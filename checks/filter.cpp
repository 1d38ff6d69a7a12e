// The baseline's filter, compiled once for each identifier.
#include "filter_body.hpp"

namespace dakvolm {

DAKVOLM_FILTER_OF(baseline_blocks)

}  // namespace dakvolm
