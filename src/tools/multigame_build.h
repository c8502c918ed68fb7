// Writing the multigame list into one PRG image and one CHR image with a slot per game.
#pragma once

#include "header/nes_class.h"
#include "tools/multigame_list.h"

#include <functional>
#include <string>
#include <string_view>

namespace zeziver {

inline constexpr std::string_view multi_prg_name = "RER_Multi_prg.bin";
inline constexpr std::string_view multi_chr_name = "RER_Multi_chr.bin";

// Image layout, game by game in list order, nothing between the slots or after the last:
// PRG image: the game's PRG data, (max_prg_kb x prg_slot_factor) div prg_kb times;
// CHR image: the game's CHR data, (max_chr_kb x chr_slot_factor) div chr_kb times, or for a
// game without CHR ROM max_chr_kb x chr_slot_factor KB of zero bytes.
// A game whose size does not divide its slot gets only the whole copies that fit.

// Told the KB written so far after every game's slots; may be empty.
using build_progress = std::function<void(int done_kb)>;

// KB that the images take when every game's size divides its slot: the progress maximum.
int multigame_build_total_kb(const multigame_state& state);

// Writes multi_prg_name, and multi_chr_name when the CHR image flag is set, into folder,
// reading every game's header into nes_info anew. The images are renamed into place only
// after every game was written; on an error (io_error, multigame_error) they stay untouched.
void build_multigame(const multigame_state& state, const std::string& folder, NES_class& nes_info,
                     std::string& rom_file, const build_progress& progress);

} // namespace zeziver
