// A pixel font of the few characters of the full mark. A scalable font at this size is
// unreadable, and the mark has only 80 pixels beside the last cell.
#include "view/full_mark.h"

#include <array>
#include <string>

namespace zeziver {

namespace {

struct glyph {
    char character;
    std::array<std::string_view, full_mark_height> rows; // 'X': a pixel of the glyph
};

// A blank is a glyph of no columns: its gap alone widens the space between words.
constexpr glyph glyphs[] = {
    {'>', {"..", "X.", ".X", "X.", ".."}},
    {'<', {"..", ".X", "X.", ".X", ".."}},
    {'=', {"..", "XX", "..", "XX", ".."}},
    {'F', {"XXX", "X..", "XX.", "X..", "X.."}},
    {'U', {"X.X", "X.X", "X.X", "X.X", "XXX"}},
    {'L', {"X..", "X..", "X..", "X..", "XXX"}},
    {' ', {"", "", "", "", ""}},
};

const glyph& glyph_of(char character)
{
    for (const glyph& g : glyphs)
        if (g.character == character)
            return g;
    return glyphs[std::size(glyphs) - 1];
}

} // namespace

std::vector<mark_pixel> full_mark_pixels()
{
    std::vector<mark_pixel> pixels;
    int left = 0;
    for (const char character : full_map_text) {
        const glyph& g = glyph_of(character);
        for (int y = 0; y < full_mark_height; ++y)
            for (std::size_t x = 0; x < g.rows[static_cast<std::size_t>(y)].size(); ++x)
                if (g.rows[static_cast<std::size_t>(y)][x] == 'X')
                    pixels.push_back({left + static_cast<int>(x), y});
        left += static_cast<int>(g.rows[0].size()) + 1;
    }
    return pixels;
}

} // namespace zeziver
