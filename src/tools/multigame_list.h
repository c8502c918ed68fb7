// The multigame list: the games of a future multigame cartridge and the sizes of their slots.
#pragma once

#include "header/nes_class.h"
#include "platform/refusal.h"
#include "tools/chip_table.h"

#include <optional>
#include <string>
#include <vector>

namespace zeziver {

// The largest chips of the two lists bound every list: all slots together never need more.
inline constexpr int largest_prg_chip_kb = 4096;
inline constexpr int largest_chr_chip_kb = 2048;

struct multigame_state {
    // Full paths in slot order, exactly as chosen; a file may stand more than once.
    std::vector<std::string> games;
    int selected = -1; // index into games, -1 for none
    // The largest sizes accepted since the panel was opened; removing a game never lowers them.
    int max_prg_kb = 0;
    int max_chr_kb = 0;
    int prg_row = 0; // row of prg_chips
    int chr_row = 0; // row of chr_chips
    // How many times max_prg_kb (max_chr_kb) each game's slot holds.
    int prg_slot_factor = 1;
    int chr_slot_factor = 1;
    bool chr_image = true;  // the build writes the CHR image
    bool auto_chip = false; // every refresh takes the smallest chip that holds the list
    // The build also writes a playable ROM: a menu in a slot of its own before the games.
    bool playable = false;
    std::string title; // the menu's title; empty for the default one
    // The menu's name of each game, beside games; a missing or empty one is the file's name.
    std::vector<std::string> names;
};

// Slots of the images: one per game, and the menu's of a playable ROM.
int multigame_slot_count(const multigame_state& state);

// KB that each slot holds at least: the largest size of the list, and for a playable ROM
// what one bank of the board takes (32 KB of PRG, 8 KB of CHR).
int multigame_slot_base_kb(const multigame_state& state, chip_list part);

// KB of each slot of the part's image: the slot base times the slot factor.
int multigame_slot_kb(const multigame_state& state, chip_list part);

// Why a game's sizes cannot fill slots: no PRG ROM, or a PRG (CHR) size that is not a whole
// number of 16 KB (8 KB) units, which slots and fill maps count in. Empty when they can.
std::string unusable_game_reason(const NES_class& game);

// Opening the panel: an empty list, no sizes, the smallest chips. The two flags carry over.
void reset_multigame(multigame_state& state);

// Appends the chosen files in order, reading each header. A file that would
// make the list need more than the largest chip, or that has no PRG ROM, stops the adding:
// it and the files after it are left out, and the returned refusal names it and says why
// (none when every file went in). The first game is then selected. A header that cannot be
// read throws io_error and changes nothing.
std::optional<refusal> add_games(multigame_state& state, const std::vector<std::string>& paths);

// Whether "Make multigame ROM" may run: an output folder is chosen and the list holds at
// least two games. One game alone makes no multigame cartridge, and one rule for every
// trigger keeps the button from showing whichever rule happened to run last.
bool multigame_buildable(const multigame_state& state, bool output_chosen);

// Removes the selected game and selects the last one; returns false when none was selected.
bool remove_selected_game(multigame_state& state);

// Swaps the selected game with its neighbour (step -1: the one above, +1: below); the
// selection moves with it. Returns false when there is no such neighbour.
bool move_selected_game(multigame_state& state, int step);

} // namespace zeziver
