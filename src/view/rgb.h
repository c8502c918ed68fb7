// A colour as red, green and blue, each 0 to 255: what the core tells the window to paint.
#pragma once

#include <cstdint>

namespace zeziver {

struct rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const rgb&) const = default;
};

} // namespace zeziver
