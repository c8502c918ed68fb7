// The value of a hex digit, for every reader of hex text (header bytes, escaped paths).
#pragma once

namespace zeziver {

// Value of a hex digit in either case, or -1.
constexpr int hex_digit_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace zeziver
