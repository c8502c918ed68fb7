// The chip fit, the fill-map cells and what a refresh enables.
#include "tools/multigame_fit.h"

#include "platform/io_error.h"
#include "support/rom_image.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace zeziver {
namespace {

using testing::make_header;
using testing::temp_folder;

// Builds game lists from header-only ROM files, fits them onto a PRG and a CHR chip, and checks
// the resulting rows, slot factors, map cells and button states. list_fixture turns games_of
// groups into files and a state; refresh then fits that state and draws it. The tests set the
// selection and the chip rows directly in the state between those two steps. cell_letters turns a
// drawn map into a string, so a table row can spell out the cells it expects, with times for the
// long runs.
struct games_of {
    int count;
    int prg_kb;
    int chr_kb;
};

// A list built through add_games from header-only files, one file per group.
struct list_fixture {
    // The files must last as long as the list that names them: a refresh needs them again and
    // throws when one is gone.
    temp_folder folder;
    multigame_state state;

    // Groups are added in order, so a game's index follows from the counts: {{1, 32, 8}, {1, 16,
    // 8}} puts the 32 KB game at 0 and the 16 KB game at 1. With no groups the state stays as it
    // was constructed.
    explicit list_fixture(const std::vector<games_of>& groups)
    {
        for (std::size_t group = 0; group < groups.size(); ++group) {
            const games_of& g = groups[group];
            // The group number keeps two groups of equal sizes in separate files, so a test can
            // delete the file of one game and leave the other.
            const std::string path =
                folder.write(std::to_string(group) + "-group.nes",
                             make_header({.prg_kb = g.prg_kb, .chr_kb = g.chr_kb}));
            // One file stands for the whole group: its path is repeated count times, and the tests
            // rely on add_games keeping the repeats as separate games. {3, 32, 8} gives three
            // entries with the same path.
            EXPECT_FALSE(add_games(
                state, std::vector<std::string>(static_cast<std::size_t>(g.count), path)));
        }
    }
};

// A refresh as the panel runs it: the fit, then the maps.
multigame_view refresh(list_fixture& list, multigame_change change)
{
    // The fit must come first, since it settles the rows and factors the maps are drawn from. It
    // changes the state itself, so the new values remain even when the drawing throws.
    fit_multi_chips(list.state);
    return draw_multigame(list.state, change);
}

// One letter a cell: w capacity, r/b red/blue border on black, R/B the same on aqua.
std::string cell_letters(const fill_map& map)
{
    std::string letters;
    // A colour pair outside the known ones becomes '?', so the string has as many letters as the
    // map has cells and a mismatch shows at its own position.
    for (const fill_cell& cell : map.cells) {
        if (cell == capacity_cell)
            letters += 'w';
        else if (cell.fill == map_black && cell.border == map_red)
            letters += 'r';
        else if (cell.fill == map_black && cell.border == map_blue)
            letters += 'b';
        else if (cell.fill == map_aqua && cell.border == map_red)
            letters += 'R';
        else if (cell.fill == map_aqua && cell.border == map_blue)
            letters += 'B';
        else
            letters += '?';
    }
    return letters;
}

std::string times(int count, const char* letters)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += letters;
    return text;
}

// Inputs come first, then the expected state and maps. Worked example: three 32 KB games need 96
// KB, which fits a 128 KB chip (row 3). On the chosen 512 KB chip (row 5) the factor is 512 / 128
// = 4, so a slot is 4 * 32 = 128 KB, or 8 cells of 16 KB. Three slots cover 24 of the 32 cells and
// 8 stay capacity.
struct fit_case {
    const char* name;
    std::vector<games_of> games;
    // -1 selects no game, so no aqua cell may appear.
    int selected;
    // When set, the chosen rows are ignored and the smallest fitting ones taken: chosen rows 6 and
    // 5 end as 3 and 2 for three games of 32 KB and 8 KB.
    bool auto_chip;
    // Rows put into the state before the refresh. Without auto_chip a row above the fitting one is
    // kept and a row below it is raised.
    int prg_row_chosen;
    int chr_row_chosen;
    // Row 0 is one cell, 16 KB of PRG or 8 KB of CHR, and the size doubles with the row: PRG row 5
    // is 16 * 32 = 512 KB, row 8 is 4096 KB.
    int prg_row;
    // Chosen chip size over fitting chip size, so a power of two: 1 when the fitting row itself is
    // used.
    int prg_factor;
    // A slot is as wide as the largest game times the factor. Its red share is the game's size
    // over the largest size, the rest is blue: a 16 KB game beside a 32 KB one at factor 2 has 4
    // cells, 2 red and 2 blue. A game without CHR ROM has no red share in the CHR map.
    std::string prg_cells;
    // Stated apart from the cells because a map without capacity cells need not count as full: two
    // 16 KB games give "rr" and false.
    bool prg_full;
    int chr_row;
    int chr_factor;
    std::string chr_cells;
    bool chr_full;
    // Counted from 0, and about the games rather than the chip's last cell.
    int last_prg_line;
};

TEST(RefreshMultigame, FitsTheChipsAndDrawsEveryGameOverTheirCells)
{
    const fit_case cases[] = {
        {"empty list", {}, -1, false, 0, 0, 0, 1, "w", false, 0, 1, "w", false, 0},
        {"no CHR ROM in the list: one capacity cell",
         {{1, 32, 0}},
         0,
         false,
         0,
         0,
         1,
         1,
         "RR",
         false,
         0,
         1,
         "w",
         false,
         0},
        {"two 32 KB games, automatic choice",
         {{2, 32, 8}},
         0,
         true,
         0,
         0,
         2,
         1,
         "RRrr",
         false,
         1,
         1,
         "Rr",
         false,
         0},
        {"three 32 KB games on a 512 KB chip chosen by hand: factor 4",
         {{3, 32, 8}},
         0,
         false,
         5,
         0,
         5,
         4,
         times(8, "R") + times(16, "r") + times(8, "w"),
         false,
         2,
         1,
         "Rrrw",
         false,
         0},
        {"a 16 KB game beside a 32 KB game repeats itself in blue",
         {{1, 32, 8}, {1, 16, 8}},
         0,
         false,
         0,
         0,
         2,
         1,
         "RRrb",
         false,
         1,
         1,
         "Rr",
         false,
         0},
        {"with factor 2 the red share of a slot stays size by largest size",
         {{1, 32, 8}, {1, 16, 8}},
         1,
         false,
         3,
         0,
         3,
         2,
         "rrrrRRBB",
         false,
         1,
         1,
         "rR",
         false,
         0},
        {"a CHR RAM game between CHR ROM games has blue CHR cells",
         {{1, 16, 8}, {1, 16, 0}, {1, 16, 8}},
         1,
         false,
         0,
         0,
         2,
         1,
         "rRrw",
         false,
         2,
         1,
         "rBrw",
         false,
         0},
        {"a chosen row below the fitting one goes back to it",
         {{3, 32, 8}},
         2,
         false,
         1,
         0,
         3,
         1,
         "rrrrRRww",
         false,
         2,
         1,
         "rrRw",
         false,
         0},
        {"automatic choice takes back a larger row",
         {{3, 32, 8}},
         0,
         true,
         6,
         5,
         3,
         1,
         "RRrrrrww",
         false,
         2,
         1,
         "Rrrw",
         false,
         0},
        {"a 16 MBit CHR chip by hand: factor 256, every cell red, both maps full",
         {{1, 16, 8}},
         0,
         false,
         0,
         8,
         0,
         1,
         "R",
         true,
         8,
         256,
         times(256, "R"),
         true,
         0},
        {"128 games of 32 KB fill the largest PRG chip",
         {{128, 32, 0}},
         0,
         false,
         0,
         0,
         8,
         1,
         "RR" + times(254, "r"),
         true,
         0,
         1,
         "w",
         false,
         8},
        {"the selection colours only its own game",
         {{2, 16, 8}},
         -1,
         false,
         0,
         0,
         1,
         1,
         "rr",
         false,
         1,
         1,
         "rr",
         false,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh list for each case, since the fit writes rows and factors back into the state.
        // The assignments below come after the games are in and replace whatever add_games left in
        // those fields.
        list_fixture list(c.games);
        list.state.selected = c.selected;
        list.state.auto_chip = c.auto_chip;
        list.state.prg_row = c.prg_row_chosen;
        list.state.chr_row = c.chr_row_chosen;

        const multigame_view view = refresh(list, multigame_change::arrangement);

        EXPECT_EQ(list.state.prg_row, c.prg_row);
        EXPECT_EQ(list.state.prg_slot_factor, c.prg_factor);
        EXPECT_EQ(list.state.chr_row, c.chr_row);
        EXPECT_EQ(list.state.chr_slot_factor, c.chr_factor);
        // Both maps are dereferenced next, so a missing one has to end the test here.
        ASSERT_TRUE(view.prg_map && view.chr_map);
        EXPECT_EQ(cell_letters(*view.prg_map), c.prg_cells);
        EXPECT_EQ(cell_letters(*view.chr_map), c.chr_cells);
        EXPECT_EQ(view.prg_map->full, c.prg_full);
        EXPECT_EQ(view.chr_map->full, c.chr_full);
        EXPECT_EQ(view.prg_map->last_game_line, c.last_prg_line);
        EXPECT_EQ(view.add_enabled, !c.prg_full) << "the PRG part runs last";
    }
}

TEST(RefreshMultigame, TheFullTextStandsRightOfTheLastCellOfTheNinthLine)
{
    // 256 games of 16 KB take one cell each: 256 * 16 = 4096 KB, the whole of the largest PRG
    // chip, with cell 255 as the last.
    list_fixture list({{256, 16, 0}});
    const multigame_view view = refresh(list, multigame_change::games);
    ASSERT_TRUE(view.prg_map);
    EXPECT_TRUE(view.prg_map->full);
    EXPECT_EQ(view.prg_map->last_game_line, 8);
    EXPECT_EQ(view.prg_map->full_text_top(), 47);
    EXPECT_EQ(fill_cell_left(255), 90);
    EXPECT_EQ(fill_cell_top(255), 48);
    // Strictly less, so at least one pixel column stays free between the last cell and the text.
    EXPECT_LT(fill_cell_left(255) + fill_cell_side, full_text_left);

    // The mark fills the room from there to the map's right edge, no more.
    int right = 0;
    int bottom = 0;
    // The + 1 turns the largest pixel position into an exclusive edge, which can be compared with
    // a width or with a top plus a height.
    for (const mark_pixel& pixel : full_mark_pixels()) {
        right = std::max(right, pixel.x + 1);
        bottom = std::max(bottom, pixel.y + 1);
    }
    EXPECT_EQ(full_text_left + right, fill_map_width);
    // The text starts one pixel above the cell (47 against 48) and ends one pixel above its lower
    // edge, so the mark is exactly as tall as a cell.
    EXPECT_EQ(view.prg_map->full_text_top() + bottom, fill_cell_top(255) + fill_cell_side - 1);
}

TEST(RefreshMultigame, TheMapDrawnLastDecidesThePlusButton)
{
    // The PRG map is full (128 x 32 KB on the largest chip), the CHR map is not (row 7).
    const struct {
        const char* name;
        multigame_change change;
        bool prg_drawn;
        bool chr_drawn;
        bool add_enabled;
    } cases[] = {
        {"games added or removed: PRG, CHR", multigame_change::games, true, true, true},
        {"moving or selecting: CHR, PRG", multigame_change::arrangement, true, true, false},
        {"a PRG chip picked: PRG", multigame_change::prg_chip, true, false, false},
        {"a CHR chip picked: CHR", multigame_change::chr_chip, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 128 * 32 KB = 4096 KB is PRG row 8 with no room left; 128 * 8 KB = 1024 KB is CHR row 7,
        // half of the largest CHR chip.
        list_fixture list({{128, 32, 8}});
        refresh(list, multigame_change::games);
        // Judged on a second refresh, as after a user's step on a list already shown. A map that
        // was not drawn is absent from the view instead of being carried over.
        const multigame_view view = refresh(list, c.change);
        EXPECT_EQ(view.prg_map.has_value(), c.prg_drawn);
        EXPECT_EQ(view.chr_map.has_value(), c.chr_drawn);
        EXPECT_EQ(view.add_enabled, c.add_enabled);
        EXPECT_EQ(list.state.prg_row, 8);
        EXPECT_EQ(list.state.chr_row, 7);
    }
}

TEST(RefreshMultigame, PickingOneChipLeavesTheOtherPartAsItWas)
{
    // Two games of 32 KB PRG and 8 KB CHR fit PRG row 2 and CHR row 1; larger rows chosen
    // by hand stay until the user picks again.
    list_fixture list({{2, 32, 8}});
    list.state.prg_row = 5;
    list.state.chr_row = 3;
    refresh(list, multigame_change::games);
    // The steps share one list, so each starts from the rows the one before it left. Factors
    // follow from the fitting rows 2 and 1: CHR row 6 gives 2^(6-1) = 32, PRG row 4 gives 2^(4-2)
    // = 4.
    const struct {
        const char* name;
        chip_list picked;
        int row;
        int prg_row;
        int prg_factor;
        int chr_row;
        int chr_factor;
    } steps[] = {
        {"a PRG chip below the fit goes back to it", chip_list::prg, 0, 2, 1, 3, 4},
        {"a larger CHR chip", chip_list::chr, 6, 2, 1, 6, 32},
        {"a larger PRG chip", chip_list::prg, 4, 4, 4, 6, 32},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        const bool prg = step.picked == chip_list::prg;
        (prg ? list.state.prg_row : list.state.chr_row) = step.row;
        refresh(list, prg ? multigame_change::prg_chip : multigame_change::chr_chip);
        EXPECT_EQ(list.state.prg_row, step.prg_row);
        EXPECT_EQ(list.state.prg_slot_factor, step.prg_factor);
        EXPECT_EQ(list.state.chr_row, step.chr_row);
        EXPECT_EQ(list.state.chr_slot_factor, step.chr_factor);
    }
}

TEST(RefreshMultigame, UpAndDownAreEnabledWhereTheSelectedGameCanMove)
{
    const struct {
        int selected;
        bool up;
        bool down;
    } cases[] = {{-1, false, false}, {0, false, true}, {1, true, true}, {2, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        list_fixture list({{3, 16, 8}});
        list.state.selected = c.selected;
        const multigame_view view = refresh(list, multigame_change::arrangement);
        EXPECT_EQ(view.up_enabled, c.up);
        EXPECT_EQ(view.down_enabled, c.down);
    }
}

TEST(RefreshMultigame, AVanishedGameStopsTheRefreshAfterTheFit)
{
    // Two groups rather than one group of two, because the games need separate files here.
    list_fixture list({{1, 32, 8}, {1, 32, 8}});
    list.state.prg_row = 5;
    refresh(list, multigame_change::arrangement);
    // Two 32 KB games fit 64 KB, and 512 / 64 = 8. This is the value the failing refresh below has
    // to replace.
    EXPECT_EQ(list.state.prg_slot_factor, 8);

    ASSERT_EQ(std::remove(list.state.games[0].c_str()), 0);
    // Game 1, whose file still exists, is taken off the list. What stays is game 0, whose file was
    // just deleted.
    list.state.selected = 1;
    ASSERT_TRUE(remove_selected_game(list.state));
    try {
        refresh(list, multigame_change::games);
        // Records the failure without leaving the test, so the state checks after the catch still
        // run.
        ADD_FAILURE() << "no error";
    } catch (const io_error& error) {
        EXPECT_STREQ(error.what(), file_not_found);
    }
    // One game of 32 KB on the 512 KB chip: the slots follow the list that is left.
    EXPECT_EQ(list.state.prg_row, 5);
    // 512 / 32 = 16 instead of the earlier 8 shows that the fit had finished before the missing
    // file raised the error.
    EXPECT_EQ(list.state.prg_slot_factor, 16);
}

} // namespace
} // namespace zeziver
