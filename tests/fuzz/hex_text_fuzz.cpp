// Fuzz target: the hex text conversions over arbitrary text.
#include "editor/hex_text.h"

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

    return 0;
}
