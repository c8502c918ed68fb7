// The main window's docked parts at design size, shared by the parts that lay them out.
#pragma once

namespace window_layout {

inline constexpr int title_height = 20;   // Label1, docked at the top
inline constexpr int toolbar_height = 25; // Panel3, under the title
inline constexpr int status_height = 23;  // Panel2, docked at the bottom
inline constexpr int info_width = 147;    // Panel1, docked at the right

} // namespace window_layout
