// Byte, hex and bit text conversions of the header editor.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zeziver {

// Nibble value -> four binary digits, most significant first.
extern const std::array<std::string_view, 16> nibble_bits;

// Two upper-case hex digits and a blank per byte.
std::string bytes_to_hex(const std::string& bytes);
// The bytes of the leading hex digit pairs, up to the first pair that is not two hex
// digits; a zero character ends the text.
std::string hex_to_bytes(const std::string& text);
// Four binary digits per hex digit; throws conversion_error ("'$c' ...") for a non-digit.
std::string hex_to_bits(const std::string& text);
// One hex digit per group of four binary digits (left-padded with "0"); a group that
// is not binary is copied unchanged.
std::string bits_to_hex(const std::string& text);

// Value of a hex digit in either case, or -1.
int hex_digit_value(char c);

} // namespace zeziver
