// Byte and hex text conversions of the header editor.
#pragma once

#include <string>

namespace zeziver {

// Two upper-case hex digits and a blank per byte.
std::string bytes_to_hex(const std::string& bytes);
// The bytes of the leading hex digit pairs, up to the first pair that is not two hex
// digits; a zero character ends the text.
std::string hex_to_bytes(const std::string& text);

// Value of a hex digit in either case, or -1.
int hex_digit_value(char c);

} // namespace zeziver
