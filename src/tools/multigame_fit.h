// The chip fit of the multigame images and their fill maps, as data for the window to paint.
#pragma once

#include "header/nes_class.h"
#include "tools/chip_table.h"
#include "tools/multigame_list.h"
#include "view/full_mark.h"
#include "view/rgb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zeziver {

inline constexpr rgb map_black{0, 0, 0};
inline constexpr rgb map_white{255, 255, 255};
inline constexpr rgb map_silver{192, 192, 192};
inline constexpr rgb map_aqua{0, 255, 255};
inline constexpr rgb map_red{255, 0, 0};
inline constexpr rgb map_blue{0, 0, 255};
inline constexpr rgb map_yellow{255, 255, 0}; // the menu's slot of a playable ROM

// A fill map is 180 x 54 black pixels holding cells of 6 x 6 pixels, 30 on a line: a 5 x 5
// square whose one-pixel border has the border colour around a 3 x 3 fill, the sixth row
// and column left black.
inline constexpr int fill_map_width = 180;
inline constexpr int fill_map_height = 54;
inline constexpr int fill_cell_pitch = 6;
inline constexpr int fill_cell_side = 5;
inline constexpr int fill_map_columns = 30;

inline int fill_cell_left(int cell)
{
    return fill_cell_pitch * (cell % fill_map_columns);
}
inline int fill_cell_top(int cell)
{
    return fill_cell_pitch * (cell / fill_map_columns);
}

struct fill_cell {
    rgb fill;
    rgb border;
    bool operator==(const fill_cell&) const = default;
};

inline constexpr fill_cell capacity_cell{map_white, map_silver};

struct fill_map {
    // Cell k of the map; every pixel outside them is black.
    std::vector<fill_cell> cells;
    bool full = false;
    int last_game_line = 0; // line of the last game cell, 0 when there is none

    // Where the full mark stands, red on black, when the map is full.
    int full_text_top() const { return fill_cell_pitch * last_game_line - 1; }
};

// Sizes of one game as its header gives them now.
struct game_size {
    int prg_kb = 0;
    int chr_kb = 0;
};

// Sets the part's chip row and slot factor from the list: the smallest chip that holds every
// slot when the automatic choice is on or the chosen chip is smaller, else the chosen chip
// with slots doubled once for every row above that one.
void fit_multi_chip(multigame_state& state, chip_list part);

// The part's map for the chosen row and factor, the games drawn over the chip's cells in list
// order: a cell has a red border where the slot holds the game's own data and a blue one where
// it holds repeats, the selected game's cells filled aqua; a playable ROM's menu slot comes
// first, filled yellow.
fill_map draw_fill_map(const multigame_state& state, chip_list part,
                       const std::vector<game_size>& sizes);

// Reads every game's header once, in list order.
std::vector<game_size> read_game_sizes(const multigame_state& state);

// What changed in the list since its maps were drawn. It decides which maps are drawn again
// and which of them, drawn last, decides whether "+" is enabled.
enum class multigame_change {
    games,       // a new list, or games added or removed: both maps, the CHR map last
    arrangement, // the selected game, its place in the list or how the chips are chosen
                 // (automatic, playable): both maps, the PRG map last
    prg_chip,    // a PRG chip picked: the PRG map alone
    chr_chip,    // a CHR chip picked: the CHR map alone
};

// What the panel shows after a refresh.
struct multigame_view {
    std::optional<fill_map> prg_map; // present when the change draws the PRG map
    std::optional<fill_map> chr_map; // present when the change draws the CHR map
    bool add_enabled = true;
    bool up_enabled = false;
    bool down_enabled = false;
};

// The first half of a refresh: fits the chips of both parts to the list. It needs no file, so
// the rows and slot factors follow the list even when a header cannot be read next.
void fit_multi_chips(multigame_state& state);

// The second half: reads every game's header once and draws the maps the change asks for. A
// header that cannot be read throws io_error.
multigame_view draw_multigame(const multigame_state& state, multigame_change change);

} // namespace zeziver
