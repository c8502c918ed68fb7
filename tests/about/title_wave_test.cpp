// The title wave's pixels and phase.
#include "about/title_wave.h"

#include <cmath>
#include <gtest/gtest.h>

namespace zeziver {
namespace {

TEST(TitleWave, PixelsFollowBothSinesRoundedHalfToEven)
{
    for (const int phase : {0, 31, 62}) {
        const auto pixels = wave_pixels(phase, 129);
        ASSERT_EQ(pixels.size(), 400u);
        for (int k = 1; k <= 100; ++k) {
            const auto* group = &pixels[static_cast<std::size_t>(k - 1) * 4];
            const int red =
                119 - static_cast<int>(std::lround(10 * std::sin(0.05 * (k + 2 * phase))));
            EXPECT_EQ(group[0], (wave_pixel{red, k / 10, true})) << phase << " " << k;
            EXPECT_EQ(group[1], (wave_pixel{red + 1, k / 10, true}));
            // The green wave at every phase, not only at 0: 63 steps behind, half to even.
            const int green =
                119 - static_cast<int>(std::nearbyint(10 * std::sin(0.05 * (k + 2 * phase + 63))));
            EXPECT_EQ(group[2], (wave_pixel{green, k / 10, false})) << phase << " " << k;
            EXPECT_EQ(group[3], (wave_pixel{green + 1, k / 10, false}));
        }
    }
    // 10 x sin(0.05 x 63) rounds to 0 for the green wave at k = 0 of phase 0 shifted by 63.
    EXPECT_EQ(wave_pixels(0, 129)[2].x,
              119 - static_cast<int>(std::nearbyint(10 * std::sin(0.05 * 64))));
}

TEST(TitleWave, PhaseWrapsAfterSixtyTwo)
{
    EXPECT_EQ(next_wave_phase(0), 1);
    EXPECT_EQ(next_wave_phase(61), 62);
    EXPECT_EQ(next_wave_phase(62), 0);
}

} // namespace
} // namespace zeziver
