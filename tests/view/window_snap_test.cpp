// Snapping a moved window to the work area's edges.
#include "view/window_snap.h"

#include <gtest/gtest.h>

namespace zeziver {
namespace {

// Checks two pure functions on plain values, with no window opened: where a moved window lands
// near the work area's edges, and whether the compositor does the moving. Horizontal and vertical
// positions snap independently, 20 pixels is still in reach and 21 is not. When opposite edges are
// both in reach, the right or bottom one wins.
TEST(SnapToWorkArea, EdgesWithinTwentyPixelsSnap)
{
    const screen_rect work{0, 0, 1920, 1040};
    // Starts at 1920, 100, so an edge mistaken for 0 or for a bare width would show.
    const screen_rect second_screen{1920, 100, 1280, 984};
    const struct {
        const char* name;
        screen_rect window;
        screen_rect area;
        // The top-left corner after snapping: a right snap gives 1920 - 575 = 1345. A window of
        // 2000 at -70 ends at 1930, 10 past the edge, and moves to -80.
        screen_point expected;
    } cases[] = {
        {"left within", {15, 300, 575, 310}, work, {0, 300}},
        {"left at 20", {20, 300, 575, 310}, work, {0, 300}},
        {"left at 21", {21, 300, 575, 310}, work, {21, 300}},
        {"left beyond the edge", {-12, 300, 575, 310}, work, {0, 300}},
        {"right within", {1920 - 575 - 18, 300, 575, 310}, work, {1345, 300}},
        {"right at 21", {1920 - 575 - 21, 300, 575, 310}, work, {1324, 300}},
        {"top within", {300, 5, 575, 310}, work, {300, 0}},
        {"bottom 10 above", {300, 1040 - 310 - 10, 575, 310}, work, {300, 730}},
        {"corner", {1340, 725, 575, 310}, work, {1345, 730}},
        {"both edges in reach: right wins", {5, 300, 1900, 310}, work, {20, 300}},
        {"both edges in reach: bottom wins", {300, 3, 575, 1030}, work, {300, 10}},
        {"larger than the area", {-30, 0, 2000, 1100}, work, {-30, 0}},
        {"larger, bottom in reach", {-70, -50, 2000, 1100}, work, {-80, -60}},
        {"second screen left", {1930, 500, 575, 310}, second_screen, {1920, 500}},
        {"second screen top", {2400, 115, 575, 310}, second_screen, {2400, 100}},
        {"second screen far", {2400, 400, 575, 310}, second_screen, {2400, 400}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(snap_to_work_area(c.window, c.area), c.expected) << c.name;
}

TEST(WindowSnap, TheCompositorMovesTheWindowOnWaylandAndUnderXWayland)
{
    // For xcb the Wayland display flag decides; offscreen gives false with either value.
    const struct {
        const char* platform;
        bool wayland_display;
        bool compositor_moves;
    } cases[] = {
        {"wayland", true, true}, {"wayland-egl", true, true}, {"xcb", true, true},
        {"xcb", false, false},   {"offscreen", true, false},  {"offscreen", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(compositor_moves_window(c.platform, c.wayland_display), c.compositor_moves)
            << c.platform << " " << c.wayland_display;
}

} // namespace
} // namespace zeziver
