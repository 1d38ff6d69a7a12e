// The filter a byte at a time, compiled once for each identifier: the
// baseline's on a machine without vectors.
#include "checks/filter_body.hpp"

namespace dakvolm {

DAKVOLM_FILTER_OF(bytes)

}  // namespace dakvolm
