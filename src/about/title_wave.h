// The small twisted wave drawn at the right end of the information panel's title.
#pragma once

#include <vector>

namespace zeziver {

inline constexpr int wave_period = 63;

struct wave_pixel {
    int x;
    int y;
    bool red; // first wave red, second green
    bool operator==(const wave_pixel&) const = default;
};

// The pixels of both waves for a phase, in a label width pixels wide: for k = 1..100 at
// row k / 10, two pixels of the red wave, then two of the green one.
std::vector<wave_pixel> wave_pixels(int phase, int width);

// The phase after one tick: 0 to 62, then 0 again.
int next_wave_phase(int phase);

} // namespace zeziver
