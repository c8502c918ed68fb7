// Where a moved window lands when it comes near the edges of the screen's work area.
#pragma once

#include <string_view>

namespace zeziver {

inline constexpr int snap_distance = 20;
inline constexpr int minimum_window_width = 550;
inline constexpr int minimum_window_height = 300;

struct screen_point {
    int x = 0;
    int y = 0;
    bool operator==(const screen_point&) const = default;
};

struct screen_rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The window's new top-left corner: each edge within snap_distance of the work area's
// matching edge is put on it; where both edges of a pair are in reach, the right or bottom
// edge wins.
screen_point snap_to_work_area(const screen_rect& window, const screen_rect& work_area);

// Whether the compositor rather than the program moves the window by its title: on Wayland,
// natively or through XWayland (X11 with WAYLAND_DISPLAY set), no program places its own
// window, and sway answers a move of its own by centring the window again. Only on plain X11
// does the program move the window and snap it. platform_name is the Qt platform's name.
bool compositor_moves_window(std::string_view platform_name, bool wayland_display_set);

} // namespace zeziver
