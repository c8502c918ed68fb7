// Byte, hex and bit text conversions.
#include "editor/hex_text.h"

#include "editor/integer_text.h"

namespace zeziver {

const std::array<std::string_view, 16> nibble_bits = {
    "0000", "0001", "0010", "0011", "0100", "0101", "0110", "0111",
    "1000", "1001", "1010", "1011", "1100", "1101", "1110", "1111",
};

namespace {

constexpr char hex_digits[] = "0123456789ABCDEF";

} // namespace

int hex_digit_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string bytes_to_hex(const std::string& bytes)
{
    std::string text;
    text.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto value = static_cast<unsigned char>(c);
        text += hex_digits[value >> 4];
        text += hex_digits[value & 0x0F];
        text += ' ';
    }
    return text;
}

std::string hex_to_bytes(const std::string& text)
{
    const std::size_t length = text.find('\0') == std::string::npos ? text.size() : text.find('\0');
    std::string bytes;
    for (std::size_t i = 0; i + 1 < length; i += 2) {
        const int high = hex_digit_value(text[i]);
        const int low = hex_digit_value(text[i + 1]);
        if (high < 0 || low < 0)
            break;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

std::string hex_to_bits(const std::string& text)
{
    std::string bits;
    for (const char c : text) {
        const int value = hex_digit_value(c);
        if (value < 0)
            throw conversion_error(std::string("$") + c);
        bits += nibble_bits[static_cast<std::size_t>(value)];
    }
    return bits;
}

std::string bits_to_hex(const std::string& text)
{
    std::string padded = text;
    while (padded.size() % 4 != 0)
        padded.insert(padded.begin(), '0');
    std::string hex;
    for (std::size_t i = 0; i < padded.size(); i += 4) {
        const std::string_view group(padded.data() + i, 4);
        std::size_t value = 0;
        while (value < nibble_bits.size() && nibble_bits[value] != group)
            ++value;
        if (value < nibble_bits.size())
            hex += hex_digits[value];
        else
            hex += group;
    }
    return hex;
}

} // namespace zeziver
