// Chip rows, slot factors and fill-map cells of the multigame images.
#include "tools/multigame_fit.h"

#include "header/ines_header.h"
#include "tools/menu_program.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace zeziver {

namespace {

struct part_values {
    int row;
    int factor;
    int base_kb; // KB each slot holds at least
    int unit_kb; // KB per cell: the capacity of row 0
};

part_values values_of(const multigame_state& state, chip_list part)
{
    const int base_kb = multigame_slot_base_kb(state, part);
    if (part == chip_list::prg)
        return {state.prg_row, state.prg_slot_factor, base_kb, prg_unit_kb};
    return {state.chr_row, state.chr_slot_factor, base_kb, chr_unit_kb};
}

int size_in(const game_size& size, chip_list part)
{
    return part == chip_list::prg ? size.prg_kb : size.chr_kb;
}

constexpr int largest_row = chip_count - 1;

constexpr int menu_prg_kb = static_cast<int>(menu_prg_bytes / 1024);
constexpr int menu_chr_kb = static_cast<int>(menu_chr_bytes / 1024);

constexpr chip_list both_chr_last[] = {chip_list::prg, chip_list::chr};
constexpr chip_list both_prg_last[] = {chip_list::chr, chip_list::prg};
constexpr chip_list prg_alone[] = {chip_list::prg};
constexpr chip_list chr_alone[] = {chip_list::chr};

// The maps a change draws, the one that decides "+" last.
std::span<const chip_list> maps_drawn_for(multigame_change change)
{
    switch (change) {
    case multigame_change::games:
        return both_chr_last;
    case multigame_change::arrangement:
        return both_prg_last;
    case multigame_change::prg_chip:
        return prg_alone;
    case multigame_change::chr_chip:
        return chr_alone;
    }
    return both_chr_last;
}

} // namespace

void fit_multi_chip(multigame_state& state, chip_list part)
{
    int& row = part == chip_list::prg ? state.prg_row : state.chr_row;
    int& factor = part == chip_list::prg ? state.prg_slot_factor : state.chr_slot_factor;
    const int base_kb = values_of(state, part).base_kb;
    if (state.games.empty() || base_kb < 1) {
        row = 0;
        factor = 1;
        return;
    }
    // The list never needs more than the largest chip (add_games refuses such games), so
    // there always is a fitting row.
    const int fitting = fitting_chip(part, multigame_slot_count(state) * base_kb);
    if (state.auto_chip || row < fitting)
        row = fitting;
    factor = 1 << (row - fitting);
}

fill_map draw_fill_map(const multigame_state& state, chip_list part,
                       const std::vector<game_size>& sizes)
{
    const part_values fields = values_of(state, part);
    const std::size_t capacity = std::size_t{1} << fields.row;
    const auto slot_cells =
        static_cast<std::size_t>(multigame_slot_kb(state, part) / fields.unit_kb);
    // A playable ROM's menu takes the first slot, drawn in its own colour.
    const std::size_t menu_slots = state.playable ? 1 : 0;
    const std::size_t game_cells = slot_cells * (sizes.size() + menu_slots);

    fill_map map;
    map.cells.assign(std::max(capacity, game_cells), capacity_cell);
    // With a factor above 1 every cell stands for unit / factor KB of the game's own data.
    const int kb_per_cell = fields.unit_kb / fields.factor;
    std::size_t cell = 0;
    const int menu_kb = part == chip_list::prg ? menu_prg_kb : menu_chr_kb;
    for (std::size_t j = 0; j < slot_cells * menu_slots; ++j, ++cell) {
        const bool own_data =
            static_cast<long long>(kb_per_cell) * static_cast<long long>(j) < menu_kb;
        map.cells[cell] = {map_yellow, own_data ? map_red : map_blue};
    }
    for (std::size_t game = 0; game < sizes.size(); ++game) {
        const rgb fill = static_cast<int>(game) == state.selected ? map_aqua : map_black;
        const int size = size_in(sizes[game], part);
        for (std::size_t j = 0; j < slot_cells; ++j, ++cell) {
            const bool own_data =
                static_cast<long long>(kb_per_cell) * static_cast<long long>(j) < size;
            map.cells[cell] = {fill, own_data ? map_red : map_blue};
        }
    }
    if (game_cells > 0)
        map.last_game_line = static_cast<int>((game_cells - 1) / fill_map_columns);
    // A full CHR chip also closes the list for the PRG map.
    const bool largest_chip = part == chip_list::prg
                                  ? state.prg_row == largest_row || state.chr_row == largest_row
                                  : state.chr_row == largest_row;
    map.full = game_cells == capacity && largest_chip;
    return map;
}

std::vector<game_size> read_game_sizes(const multigame_state& state)
{
    std::vector<game_size> sizes;
    sizes.reserve(state.games.size());
    // Keeps the list's order, as draw_fill_map matches sizes to state.selected by index.
    for (const std::string& game : state.games) {
        const NES_class header = read_ines_header(game);
        sizes.push_back({header.prg_kb, header.chr_kb});
    }
    return sizes;
}

void fit_multi_chips(multigame_state& state)
{
    // A part's fit reads only the list and that part's own row, so fitting both after any
    // change moves only what the change touched.
    fit_multi_chip(state, chip_list::prg);
    fit_multi_chip(state, chip_list::chr);
}

multigame_view draw_multigame(const multigame_state& state, multigame_change change)
{
    const std::span<const chip_list> parts = maps_drawn_for(change);
    const std::vector<game_size> sizes = read_game_sizes(state);
    multigame_view view;
    for (const chip_list part : parts) {
        std::optional<fill_map>& map = part == chip_list::prg ? view.prg_map : view.chr_map;
        map = draw_fill_map(state, part, sizes);
    }
    const std::optional<fill_map>& last =
        parts.back() == chip_list::prg ? view.prg_map : view.chr_map;
    view.add_enabled = !last->full;
    const auto games = static_cast<int>(state.games.size());
    view.up_enabled = state.selected > 0 && state.selected < games;
    view.down_enabled = state.selected >= 0 && state.selected < games - 1;
    return view;
}

} // namespace zeziver
