// Tank rules.
#include "about/tank.h"

namespace zeziver {

namespace {

// Moves a tank across the panel one step at a time. move_tank may turn the tank, advances it, then
// either returns what to draw or, once it has left, hands it to spawn_tank for a new start. The
// caller keeps the tank_rec between calls.
bool on_grid(int value)
{
    return value % tank_grid == 0;
}

// Only the edge ahead is tested: a left-moving tank starts at x = 380, beyond the right limit of
// 375, and must not count as gone.
bool left_the_panel(const tank_rec& tank)
{
    switch (tank.dir) {
    case tank_right:
        return tank.x > 375;
    case tank_down:
        return tank.y > 210;
    case tank_left:
        return tank.x < -20;
    default:
        return tank.y < -20;
    }
}

} // namespace

void spawn_tank(tank_rec& tank, const random_source& random)
{
    tank.dir = random(4);
    tank.speed = random(2) + 1;
    switch (tank.dir) {
    case tank_right:
        tank.x = -20;
        tank.y = tank_grid * random(10) + 15;
        break;
    case tank_down:
        tank.x = tank_grid * random(25) + 15;
        tank.y = -20;
        break;
    case tank_left:
        tank.x = 380;
        tank.y = tank_grid * random(10) + 15;
        break;
    default:
        tank.x = tank_grid * random(25) + 15;
        tank.y = 170;
        break;
    }
    tank.frame = false;
}

std::optional<tank_view> move_tank(tank_rec& tank, const random_source& random)
{
    if (random(2) == 1 && on_grid(tank.x) && on_grid(tank.y))
        tank.dir = random(4);
    switch (tank.dir) {
    case tank_right:
        tank.x += tank.speed;
        break;
    case tank_down:
        tank.y += tank.speed;
        break;
    case tank_left:
        tank.x -= tank.speed;
        break;
    default:
        tank.y -= tank.speed;
        break;
    }
    if (left_the_panel(tank)) {
        spawn_tank(tank, random);
        return std::nullopt;
    }
    const tank_view view{tank.x, tank.y, tank.dir, tank.frame};
    // Flipped after the view is taken, so the next step shows the other frame.
    tank.frame = !tank.frame;
    return view;
}

} // namespace zeziver
