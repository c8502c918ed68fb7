// Edge snapping of the window.
#include "view/window_snap.h"

#include <cstdlib>

namespace zeziver {

screen_point snap_to_work_area(const screen_rect& window, const screen_rect& work_area)
{
    screen_point corner{window.left, window.top};
    // The limits are the corner positions at which the window's right and bottom edges touch those
    // of the work area.
    const int right_limit = work_area.left + work_area.width - window.width;
    const int bottom_limit = work_area.top + work_area.height - window.height;
    if (std::abs(corner.x - work_area.left) <= snap_distance)
        corner.x = work_area.left;
    // This tests the corner already snapped to the left. In a 1000-pixel area at 0, a 990-pixel
    // window at x = 15 first goes to 0, then to the right limit of 10.
    if (std::abs(right_limit - corner.x) <= snap_distance)
        corner.x = right_limit;
    if (std::abs(corner.y - work_area.top) <= snap_distance)
        corner.y = work_area.top;
    if (std::abs(bottom_limit - corner.y) <= snap_distance)
        corner.y = bottom_limit;
    return corner;
}

bool compositor_moves_window(std::string_view platform_name, bool wayland_display_set)
{
    // Qt's Wayland platforms are "wayland", "wayland-egl", "wayland-generic".
    return platform_name.starts_with("wayland") || (platform_name == "xcb" && wayland_display_set);
}

} // namespace zeziver
