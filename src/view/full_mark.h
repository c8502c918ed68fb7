// The mark of a full fill map, in a pixel font small enough to stand right of the ninth line.
#pragma once

#include <string_view>
#include <vector>

namespace zeziver {

inline constexpr std::string_view full_map_text = ">>>== F === U === L === L ==<<<";

// The mark's top left corner on the map is (full_text_left, 6 x last game line - 1); it ends
// at the map's right edge.
inline constexpr int full_text_left = 100;
inline constexpr int full_mark_width = 80;
inline constexpr int full_mark_height = 5;

struct mark_pixel {
    int x;
    int y;
    bool operator==(const mark_pixel&) const = default;
};

// The pixels of full_map_text, relative to its top left corner: each character a glyph of
// five rows and a one-pixel gap after it.
std::vector<mark_pixel> full_mark_pixels();

} // namespace zeziver
