// Fuzz target: the multigame chip fit and fill maps over arbitrary lists of game sizes.
#include "tools/multigame_fit.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zeziver;
    if (size < 4)
        return 0;
    // Header bytes: flags, chosen PRG row, chosen CHR row, selected game; then two bytes a game
    // (PRG units, CHR units) as a header gives them.
    multigame_state state;
    state.auto_chip = data[0] & 1;
    state.chr_image = data[0] & 2;
    state.prg_row = data[1] % chip_count;
    state.chr_row = data[2] % chip_count;
    std::vector<game_size> sizes;
    for (std::size_t i = 4; i + 1 < size && sizes.size() < 256; i += 2) {
        const game_size game{data[i] * 16, data[i + 1] * 8};
        if (game.prg_kb == 0)
            continue;
        const int max_prg = std::max(state.max_prg_kb, game.prg_kb);
        const int max_chr = std::max(state.max_chr_kb, game.chr_kb);
        const auto games = static_cast<int>(sizes.size()) + 1;
        // What "+" accepts: the list never needs more than the largest chip.
        if (games * max_prg > largest_prg_chip_kb || games * max_chr > largest_chr_chip_kb)
            break;
        sizes.push_back(game);
        state.games.push_back("game.nes");
        state.max_prg_kb = max_prg;
        state.max_chr_kb = max_chr;
    }
    state.selected = sizes.empty() ? -1 : data[3] % static_cast<int>(sizes.size());

    fit_multi_chips(state);
    for (const chip_list part : {chip_list::prg, chip_list::chr}) {
        const int row = part == chip_list::prg ? state.prg_row : state.chr_row;
        const int factor = part == chip_list::prg ? state.prg_slot_factor : state.chr_slot_factor;
        if (row < 0 || row >= chip_count || factor < 1 || factor > 256)
            std::abort();
        const fill_map map = draw_fill_map(state, part, sizes);
        // Every cell fits the 9 lines of the map, and the game cells never outgrow the chip.
        if (map.cells.size() != (std::size_t{1} << row) || map.cells.size() > 270)
            std::abort();
        if (map.full_text_top() < -1 || map.full_text_top() > 53)
            std::abort();
    }
    // The panel fits both parts after every change: a fitted list fits again to itself.
    const multigame_state fitted = state;
    fit_multi_chips(state);
    if (state.prg_row != fitted.prg_row || state.chr_row != fitted.chr_row ||
        state.prg_slot_factor != fitted.prg_slot_factor ||
        state.chr_slot_factor != fitted.chr_slot_factor)
        std::abort();
    return 0;
}
