// The title wave's pixels and phase.
#include "about/title_wave.h"

#include <gtest/gtest.h>

namespace zeziver {
namespace {

TEST(TitleWave, PixelsSitAtTheWorkedOutColumnsOfBothWaves)
{
    // Columns worked out by hand in a 129-pixel label: x = 129 - 10 - round(10 sin(0.05 a)),
    // a = k + 2 phase for the red wave and 63 more for the green one. Row 0, k = 1: red
    // 0.4998 rounds to 0 and green -0.5837 to -1, the closest calls to a half in the band.
    const struct {
        int phase;
        int k;
        int row;
        int red_x;
        int green_x;
    } cases[] = {
        {.phase = 0, .k = 1, .row = 0, .red_x = 119, .green_x = 120},
        {.phase = 0, .k = 31, .row = 3, .red_x = 109, .green_x = 129},
        {.phase = 0, .k = 63, .row = 6, .red_x = 119, .green_x = 119},
        {.phase = 0, .k = 100, .row = 10, .red_x = 129, .green_x = 109},
        {.phase = 10, .k = 94, .row = 9, .red_x = 125, .green_x = 114},
        {.phase = 31, .k = 50, .row = 5, .red_x = 125, .green_x = 113},
        {.phase = 62, .k = 1, .row = 0, .red_x = 119, .green_x = 119},
        {.phase = 62, .k = 100, .row = 10, .red_x = 129, .green_x = 109},
    };
    for (const auto& c : cases) {
        const auto pixels = wave_pixels(c.phase, 129);
        ASSERT_EQ(pixels.size(), 400u);
        // Each k draws two red pixels side by side, then two green ones.
        const auto* group = &pixels[static_cast<std::size_t>(c.k - 1) * 4];
        EXPECT_EQ(group[0], (wave_pixel{c.red_x, c.row, true})) << c.phase << " " << c.k;
        EXPECT_EQ(group[1], (wave_pixel{c.red_x + 1, c.row, true})) << c.phase << " " << c.k;
        EXPECT_EQ(group[2], (wave_pixel{c.green_x, c.row, false})) << c.phase << " " << c.k;
        EXPECT_EQ(group[3], (wave_pixel{c.green_x + 1, c.row, false})) << c.phase << " " << c.k;
    }
    // The band follows the label's right edge.
    EXPECT_EQ(wave_pixels(0, 200)[0].x, 190);
}

TEST(TitleWave, PhaseWrapsAfterSixtyTwo)
{
    EXPECT_EQ(next_wave_phase(0), 1);
    EXPECT_EQ(next_wave_phase(61), 62);
    EXPECT_EQ(next_wave_phase(62), 0);
}

} // namespace
} // namespace zeziver
