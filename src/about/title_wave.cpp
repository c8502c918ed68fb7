// Title wave pixels.
#include "about/title_wave.h"

#include <cmath>

namespace zeziver {

namespace {

// nearbyint rounds halves to the even integer in the default rounding mode.
int wave_offset(double angle)
{
    return static_cast<int>(std::nearbyint(10.0 * std::sin(0.05 * angle)));
}

} // namespace

std::vector<wave_pixel> wave_pixels(int phase, int width)
{
    std::vector<wave_pixel> pixels;
    pixels.reserve(400);
    for (int k = 1; k <= 100; ++k) {
        const int y = k / 10;
        const int red_x = width - 10 - wave_offset(k + 2.0 * phase);
        pixels.push_back({red_x, y, true});
        pixels.push_back({red_x + 1, y, true});
        const int green_x = width - 10 - wave_offset(k + 2.0 * phase + 63);
        pixels.push_back({green_x, y, false});
        pixels.push_back({green_x + 1, y, false});
    }
    return pixels;
}

int next_wave_phase(int phase)
{
    return (phase + 1) % wave_period;
}

} // namespace zeziver
