// Byte and hex text conversions of the header editor.
#pragma once

#include "platform/hex_digit.h"

#include <string>

namespace zeziver {

// Two upper-case hex digits and a blank per byte.
std::string bytes_to_hex(const std::string& bytes);
// The bytes of the leading hex digit pairs, up to the first pair that is not two hex
// digits; a zero character ends the text.
std::string hex_to_bytes(const std::string& text);

} // namespace zeziver
