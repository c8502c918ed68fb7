// Tank rules with a scripted random source.
#include "about/tank.h"
#include "about/tank_sprite.h"

#include <deque>
#include <gtest/gtest.h>
#include <set>

namespace zeziver {
namespace {

// Answers random(k) from a script and checks that each answer is in range.
struct scripted_random {
    // Taken from the front, one per call; the spawn test checks that none is left over.
    std::deque<int> answers;
    random_source source()
    {
        // The lambda holds this, so the scripted_random must outlive the source made from it.
        // Answers may be replaced between calls.
        return [this](int k) {
            EXPECT_FALSE(answers.empty()) << "random(" << k << ") not scripted";
            // front() of an empty deque is undefined, so an unscripted call fails the test and
            // yields 0.
            if (answers.empty())
                return 0;
            const int value = answers.front();
            answers.pop_front();
            EXPECT_GE(value, 0);
            EXPECT_LT(value, k);
            return value;
        };
    }
};

TEST(SpawnTank, PlacesTheTankOutsideTheEdgeItFaces)
{
    // The answers pick the direction, then the speed less one, then a place on the 15-pixel grid:
    // 9 gives 15 + 9 * 15 = 150.
    const struct {
        std::deque<int> answers;
        tank_rec expected;
    } cases[] = {
        {{0, 0, 0}, {-20, 15, false, 1, 0}},   {{0, 1, 9}, {-20, 150, false, 2, 0}},
        {{1, 0, 24}, {375, -20, false, 1, 1}}, {{2, 1, 3}, {380, 60, false, 2, 2}},
        {{3, 0, 0}, {15, 170, false, 1, 3}},
    };
    for (const auto& c : cases) {
        scripted_random random{c.answers};
        // No case expects any of these values, so a field that spawn_tank leaves unset shows up.
        tank_rec tank{1, 1, true, 9, 9};
        spawn_tank(tank, random.source());
        EXPECT_EQ(tank, c.expected);
        EXPECT_TRUE(random.answers.empty());
    }
}

TEST(MoveTank, SpeedOneReachesTheGridAfterFiveTicksAndMayTurnThere)
{
    scripted_random random{{0, 0, 0, 0, 0}};
    tank_rec tank{-20, 15, false, 1, tank_right};
    for (int tick = 0; tick < 5; ++tick)
        ASSERT_TRUE(move_tank(tank, random.source()));
    EXPECT_EQ(tank.x, -15);
    // The sixth tick starts on the grid at x = -15: 1 agrees to a turn and the next answer is the
    // new direction, so y goes from 15 to 16.
    random.answers = {1, tank_down};
    const auto view = move_tank(tank, random.source());
    // Frames alternate from false, which makes the sixth one true.
    EXPECT_EQ(view, (tank_view{-15, 16, tank_down, true}));
}

TEST(MoveTank, SpeedTwoFromMinusTwentyTurnsOnlyEveryThirtyPixels)
{
    // Always ready to turn; the turn keeps the direction and records where it was drawn.
    tank_rec tank{-20, 30, false, 2, tank_right};
    std::set<int> turn_points;
    const random_source random = [&](int k) {
        if (k == 4)
            turn_points.insert(tank.x);
        return k == 2 ? 1 : tank_right;
    };
    while (tank.x < 100)
        move_tank(tank, random);
    // Steps of 2 from -20 miss the odd multiples of 15 and meet the even ones.
    EXPECT_EQ(turn_points, (std::set<int>{0, 30, 60, 90}));
}

TEST(MoveTank, LeavingThePanelPlacesTheTankAnewAndShowsNothing)
{
    // A tank is still shown at -20, at 375 across and at 210 down: 374 + 1 stays, 374 + 2 leaves.
    const struct {
        tank_rec tank;
        bool shown;
    } cases[] = {
        {{374, 16, false, 2, tank_right}, false}, {{374, 16, false, 1, tank_right}, true},
        {{375, 16, false, 1, tank_right}, false}, {{16, 209, false, 2, tank_down}, false},
        {{16, 209, false, 1, tank_down}, true},   {{-19, 16, false, 1, tank_left}, true},
        {{-20, 16, false, 1, tank_left}, false},  {{16, -20, false, 1, tank_up}, false},
        {{16, -18, false, 2, tank_up}, true},
    };
    for (const auto& c : cases) {
        // The move itself uses up the 0; a tank that leaves is then placed by 2, 1, 3. A tank that
        // stays leaves those three unused, so the script is not checked for being empty.
        scripted_random random{{0, 2, 1, 3}};
        tank_rec tank = c.tank;
        const auto view = move_tank(tank, random.source());
        EXPECT_EQ(view.has_value(), c.shown) << c.tank.x << "," << c.tank.y;
        if (!c.shown) {
            EXPECT_EQ(tank, (tank_rec{380, 60, false, 2, tank_left}));
        }
    }
}

TEST(MoveTank, FramesAlternateStartingWithFalse)
{
    scripted_random random{{0, 0, 0}};
    tank_rec tank{-20, 15, false, 1, tank_right};
    EXPECT_FALSE(move_tank(tank, random.source())->frame);
    EXPECT_TRUE(move_tank(tank, random.source())->frame);
    EXPECT_FALSE(move_tank(tank, random.source())->frame);
}

TEST(TankSprite, BarrelPointsTheWayOfTravelAndFramesDifferInTheTracksOnly)
{
    // With a size of 13 the middle is index 6 and the last one 12.
    const int middle = tank_sprite_size / 2;
    const int last = tank_sprite_size - 1;
    const struct {
        int dir;
        int row;
        int column;
    } barrel_tips[] = {{tank_right, middle, last},
                       {tank_down, last, middle},
                       {tank_left, middle, 0},
                       {tank_up, 0, middle}};
    for (const auto& tip : barrel_tips) {
        const tank_sprite a = make_tank_sprite(tip.dir, false);
        const tank_sprite b = make_tank_sprite(tip.dir, true);
        EXPECT_NE(a[tip.row][tip.column], 0) << tip.dir;
        EXPECT_NE(a, b);
        int differing = 0;
        for (int row = 0; row < tank_sprite_size; ++row)
            for (int column = 0; column < tank_sprite_size; ++column)
                if (a[row][column] != b[row][column]) {
                    // A pixel that differs is coloured in both frames: the tracks change colour
                    // and the outline stays.
                    ++differing;
                    EXPECT_NE(a[row][column], 0);
                    EXPECT_NE(b[row][column], 0);
                }
        EXPECT_GT(differing, 0);
    }
}

} // namespace
} // namespace zeziver
