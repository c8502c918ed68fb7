// Adding, removing and moving the games of the multigame list.
#include "tools/multigame_list.h"

#include "header/ines_header.h"
#include "header/rom_size.h"
#include "tools/multicart_plan.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace zeziver {

namespace {

// The largest size of the list, and for a playable ROM at least what one bank of the board
// takes: 32 KB of PRG, 8 KB of CHR.
int slot_base_kb(bool playable, chip_list part, int max_kb)
{
    if (!playable)
        return max_kb;
    return std::max(max_kb, part == chip_list::prg ? cart_min_prg_slot_kb : cart_min_chr_slot_kb);
}

// Why a chosen file cannot join the list; empty when it can.
std::string refusal_reason(const multigame_state& state, std::size_t games_before,
                           const NES_class& game)
{
    if (std::string reason = unusable_game_reason(game); !reason.empty())
        return reason;
    if (state.playable)
        if (std::string reason = cart_game_problem(game); !reason.empty())
            return "the playable ROM cannot hold it: " + reason;
    // Every slot takes the slot base, so the list needs slots x slot base. This also covers
    // the plain "list is full" test of one more game against the largest chip.
    const auto slots = static_cast<long long>(games_before) + 1 + (state.playable ? 1 : 0);
    const int prg_base =
        slot_base_kb(state.playable, chip_list::prg, std::max(state.max_prg_kb, game.prg_kb));
    const int chr_base =
        slot_base_kb(state.playable, chip_list::chr, std::max(state.max_chr_kb, game.chr_kb));
    if (slots * prg_base > largest_prg_chip_kb)
        return "the list is full, its PRG slots would need more than " +
               std::to_string(largest_prg_chip_kb) + " KB";
    if (slots * chr_base > largest_chr_chip_kb)
        return "the list is full, its CHR slots would need more than " +
               std::to_string(largest_chr_chip_kb) + " KB";
    return {};
}

// The game's name in double quotes, then how many files were left out with it and why.
refusal refused_game(const std::string& path, std::size_t files_after, const std::string& reason)
{
    std::string text = "\"";
    if (files_after == 1)
        text += " and the file chosen after it were";
    else if (files_after > 1)
        text += " and the " + std::to_string(files_after) + " files chosen after it were";
    else
        text += " was";
    text += " not added: ";
    text += reason;
    return refusal("\"", path, text);
}

std::string whole_units_reason(const char* part, std::int64_t bytes, int unit)
{
    if (bytes % unit == 0)
        return {};
    return std::string("its ") + part + " ROM of " + size_name(bytes) +
           " is not a whole number of " + size_name(unit) + " banks";
}

} // namespace

std::string unusable_game_reason(const NES_class& game)
{
    // A game without PRG data has no copy count: its slot would divide by zero.
    if (!has_prg_data(game))
        return "its header gives no PRG ROM";
    std::string reason = whole_units_reason("PRG", game.prg_bytes, layout::prg_unit);
    if (reason.empty())
        reason = whole_units_reason("CHR", game.chr_bytes, layout::chr_unit);
    return reason;
}

int multigame_slot_count(const multigame_state& state)
{
    return static_cast<int>(state.games.size()) + (state.playable ? 1 : 0);
}

int multigame_slot_base_kb(const multigame_state& state, chip_list part)
{
    return slot_base_kb(state.playable, part,
                        part == chip_list::prg ? state.max_prg_kb : state.max_chr_kb);
}

int multigame_slot_kb(const multigame_state& state, chip_list part)
{
    const int factor = part == chip_list::prg ? state.prg_slot_factor : state.chr_slot_factor;
    return multigame_slot_base_kb(state, part) * factor;
}

void reset_multigame(multigame_state& state)
{
    multigame_state fresh;
    fresh.chr_image = state.chr_image;
    fresh.auto_chip = state.auto_chip;
    fresh.playable = state.playable;
    fresh.title = state.title;
    state = std::move(fresh);
}

std::optional<refusal> add_games(multigame_state& state, const std::vector<std::string>& paths)
{
    // The choice is checked against a copy so that an unreadable file leaves the list as it was.
    multigame_state grown = state;
    std::optional<refusal> refused;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const NES_class game = read_ines_header(paths[i]);
        const std::string reason = refusal_reason(grown, grown.games.size(), game);
        if (!reason.empty()) {
            refused = refused_game(paths[i], paths.size() - i - 1, reason);
            break;
        }
        grown.max_prg_kb = std::max(grown.max_prg_kb, game.prg_kb);
        grown.max_chr_kb = std::max(grown.max_chr_kb, game.chr_kb);
        grown.games.push_back(paths[i]);
        grown.names.push_back(default_menu_name(paths[i]));
    }
    grown.selected = grown.games.empty() ? -1 : 0;
    state = std::move(grown);
    return refused;
}

bool remove_selected_game(multigame_state& state)
{
    const int count = static_cast<int>(state.games.size());
    if (state.selected < 0 || state.selected >= count)
        return false;
    state.names.resize(state.games.size());
    state.games.erase(state.games.begin() + state.selected);
    state.names.erase(state.names.begin() + state.selected);
    state.selected = static_cast<int>(state.games.size()) - 1;
    return true;
}

bool move_selected_game(multigame_state& state, int step)
{
    const int count = static_cast<int>(state.games.size());
    const int from = state.selected;
    const int to = from + step;
    if (from < 0 || from >= count || to < 0 || to >= count)
        return false;
    state.names.resize(state.games.size());
    std::swap(state.games[static_cast<std::size_t>(from)],
              state.games[static_cast<std::size_t>(to)]);
    std::swap(state.names[static_cast<std::size_t>(from)],
              state.names[static_cast<std::size_t>(to)]);
    state.selected = to;
    return true;
}

bool multigame_buildable(const multigame_state& state, bool output_chosen)
{
    return output_chosen && state.games.size() >= 2;
}

} // namespace zeziver
