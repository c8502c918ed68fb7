// The tank pictures, drawn in code: 13 x 13 colour indices per direction and frame.
#pragma once

#include "view/rgb.h"

#include <array>
#include <cstdint>

namespace zeziver {

inline constexpr int tank_sprite_size = 13;

// 0 is transparent (black); the others index tank_colours.
using tank_sprite = std::array<std::array<std::uint8_t, tank_sprite_size>, tank_sprite_size>;

// Pale yellow, orange, dark gold, at indices 1 to 3.
inline constexpr std::array<rgb, 4> tank_colours = {
    {{0, 0, 0}, {224, 224, 128}, {224, 160, 64}, {160, 128, 0}}};

// The tank seen from above with its barrel pointing in direction dir (0 right, 1 down,
// 2 left, 3 up); the two frames differ only in the stripes of the tracks.
tank_sprite make_tank_sprite(int dir, bool frame);

} // namespace zeziver
