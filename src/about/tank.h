// The About panel's tanks: where they appear, how they drive and turn.
#pragma once

#include <functional>
#include <optional>

namespace zeziver {

// random(k): a whole number from 0 to k - 1, each equally likely.
using random_source = std::function<int(int)>;

inline constexpr int tank_grid = 15;
inline constexpr int tank_count = 4;
inline constexpr int tank_hidden_x = -20;

enum tank_direction { tank_right = 0, tank_down = 1, tank_left = 2, tank_up = 3 };

struct tank_rec {
    int x = 0;
    int y = 0;
    bool frame = false; // which of its direction's two sprites shows next
    int speed = 0;      // pixels per step, 1 or 2
    int dir = 0;        // tank_direction
    bool operator==(const tank_rec&) const = default;
};

// What a step shows: the sprite of dir and frame at x, y.
struct tank_view {
    int x = 0;
    int y = 0;
    int dir = 0;
    bool frame = false;
    bool operator==(const tank_view&) const = default;
};

// Places the tank just outside a random edge, facing into the panel.
void spawn_tank(tank_rec& tank, const random_source& random);

// One tick: maybe turn on a grid point, move, and either show the tank or, once it has
// left the panel, place it anew and show nothing this tick.
std::optional<tank_view> move_tank(tank_rec& tank, const random_source& random);

} // namespace zeziver
