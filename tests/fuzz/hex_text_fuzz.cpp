// Fuzz target: the hex and bit text conversions over arbitrary text.
#include "editor/hex_text.h"
#include "editor/integer_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zeziver;
    const std::string text(reinterpret_cast<const char*>(data), size);

    // Every byte survives the three-character pieces of its hex text.
    const std::string hex = bytes_to_hex(text);
    if (hex.size() != 3 * text.size())
        std::abort();
    for (std::size_t i = 0; i < text.size(); ++i)
        if (hex_to_bytes(hex.substr(3 * i, 3)) != text.substr(i, 1))
            std::abort();

    if (hex_to_bytes(text).size() > text.size() / 2)
        std::abort();

    bool all_hex = true;
    for (const char c : text)
        all_hex = all_hex && hex_digit_value(c) >= 0;
    try {
        const std::string bits = hex_to_bits(text);
        std::string upper = text;
        for (char& c : upper)
            if (c >= 'a' && c <= 'f')
                c = static_cast<char>(c - 'a' + 'A');
        if (!all_hex || bits.size() != 4 * text.size() || bits_to_hex(bits) != upper)
            std::abort();
    } catch (const conversion_error&) {
        if (all_hex)
            std::abort();
    }
    const std::string back = bits_to_hex(text);
    if (back.size() < (text.size() + 3) / 4)
        std::abort();
    return 0;
}
