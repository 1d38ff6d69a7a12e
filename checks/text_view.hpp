// The text a check reads: borrowed UTF-8 bytes with their length.
#pragma once

#include <string_view>

namespace dakvolm {

// Read by length only: the text may hold NUL characters and need not be
// NUL-terminated. Always well-formed UTF-8 when it comes from the interpreter.
using text_view = std::string_view;

}  // namespace dakvolm
