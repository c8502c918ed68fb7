// Byte and hex text conversions.
#include "editor/hex_text.h"

namespace zeziver {

namespace {

// Turns bytes into spaced hex pairs and unspaced hex pairs into bytes; the blank that bytes_to_hex
// adds would end the reading in hex_to_bytes after one byte.
constexpr char hex_digits[] = "0123456789ABCDEF";

} // namespace

std::string bytes_to_hex(const std::string& bytes)
{
    std::string text;
    text.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        // A plain char may be signed, and a byte such as 0xE9 would then index before the table.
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
    // A lone last digit is dropped.
    for (std::size_t i = 0; i + 1 < length; i += 2) {
        const int high = hex_digit_value(text[i]);
        const int low = hex_digit_value(text[i + 1]);
        if (high < 0 || low < 0)
            break;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

} // namespace zeziver
