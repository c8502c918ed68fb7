// Tank pictures.
#include "about/tank_sprite.h"

namespace zeziver {

namespace {

constexpr std::uint8_t pale = 1;
constexpr std::uint8_t orange = 2;
constexpr std::uint8_t gold = 3;

// Barrel up: tracks in columns 0-2 and 10-12 from row 2 down, hull between them from
// row 4, a turret in its middle and the barrel from the hull's middle to the top edge.
tank_sprite tank_pointing_up(bool frame)
{
    tank_sprite sprite{};
    const int last = tank_sprite_size - 1;
    for (int row = 2; row <= last; ++row) {
        const std::uint8_t stripe = (row + (frame ? 1 : 0)) % 2 ? orange : gold;
        for (int column : {0, 1, 2, 10, 11, 12})
            sprite[row][column] = stripe;
    }
    for (int row = 4; row <= last - 1; ++row)
        for (int column = 3; column <= 9; ++column)
            sprite[row][column] = pale;
    for (int row = 6; row <= 9; ++row)
        for (int column = 4; column <= 8; ++column)
            sprite[row][column] = gold;
    for (int row = 0; row <= 4; ++row)
        sprite[row][6] = orange;
    return sprite;
}

// A quarter turn clockwise.
tank_sprite turned_clockwise(const tank_sprite& sprite)
{
    tank_sprite turned{};
    const int last = tank_sprite_size - 1;
    for (int row = 0; row <= last; ++row)
        for (int column = 0; column <= last; ++column)
            turned[column][last - row] = sprite[row][column];
    return turned;
}

} // namespace

tank_sprite make_tank_sprite(int dir, bool frame)
{
    // Up needs no turn, right one, down two, left three.
    const int turns = (dir + 1) % 4;
    tank_sprite sprite = tank_pointing_up(frame);
    for (int turn = 0; turn < turns; ++turn)
        sprite = turned_clockwise(sprite);
    return sprite;
}

} // namespace zeziver
