// The playable multicart: the multigame images on an iNES mapper 225 board with a menu in
// slot 0, and the NES 2.0 header that makes them one ROM.
#pragma once

#include "header/nes_class.h"
#include "tools/multigame_list.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zeziver {

// Mapper 225 latches the address of a write to $8000-$FFFF: A~[.HMO PPPP PPCC CCCC], H the
// seventh bit of both the 16 KB PRG bank P and the 8 KB CHR bank C, M the mirroring
// (1 horizontal), O the 16 KB mode. Every game runs in 32 KB mode (a 16 KB game fills its
// slot twice, as NROM-128 mirrors it), so PRG slots hold at least 32 KB, and the power-on
// latch 0 reads the reset vector from slot 0: the menu's.
inline constexpr int cart_mapper = 225;
inline constexpr int cart_menu_slot = 0;
inline constexpr int cart_min_prg_slot_kb = 32;
inline constexpr int cart_min_chr_slot_kb = 8;
inline constexpr int cart_largest_prg_kb = 128 * 16;
inline constexpr int cart_largest_chr_kb = 128 * 8;
inline constexpr std::uint16_t cart_horizontal_bit = 1u << 13;

inline constexpr std::string_view multi_cart_name = "RER_Multi.nes";
inline constexpr std::string_view default_cart_title = "ZEZIVER MULTICART";

struct cart_game {
    std::string path;
    std::string name; // as the menu shows it
    int slot = 0;
    bool horizontal = false;
    // The address whose write selects the game: $8000 | latch value.
    std::uint16_t latch_address = 0;
};

struct multicart_plan {
    std::string title; // as the menu shows it
    int prg_slot_kb = 0;
    int chr_slot_kb = 0;
    // The images are padded to these, the chips' sizes, which the header gives.
    int prg_chip_kb = 0;
    int chr_chip_kb = 0;
    std::vector<cart_game> games; // slots 1 and on
    cpu_ppu_timing timing = cpu_ppu_timing::ntsc;
    bool mixed_timing = false; // the games ask for more than one; the ROM says multiple-region
};

// Why a game cannot run on the board; empty when it can. Only NROM games with their own CHR
// ROM fit: the board has neither CHR RAM, PRG RAM, a trainer nor four name tables.
std::string cart_game_problem(const NES_class& game);

// The name a game gets in the menu from its file's name.
std::string default_menu_name(const std::string& path);
// A text as the menu's font can show it: upper case, the characters it lacks as "?", cut to
// the menu's width.
std::string menu_text(const std::string& text);

// The plan of the list's playable ROM, the games' headers given in list order (the list's chip
// fit done). Refuses a game the board cannot run (naming it), a list whose slots the latch
// cannot reach, a chip larger than the board addresses, and a build without the menu.
multicart_plan plan_multicart(const multigame_state& state, const std::vector<NES_class>& headers);

// The latch address of slot, or 0 when the shared H bit or the bank widths cannot reach it.
std::uint16_t cart_latch_address(int slot, int prg_slot_kb, int chr_slot_kb, bool horizontal);

// The NES 2.0 header of the ROM: mapper 225, the chips' sizes, the games' timing.
std::array<unsigned char, 16> cart_header(const multicart_plan& plan);

// The menu's PRG ROM (16 KB) with the plan's title and games filled in, then its CHR ROM.
std::vector<unsigned char> cart_menu(const multicart_plan& plan);

// "NTSC", "PAL", "multiple-region" or "Dendy".
std::string timing_text(cpu_ppu_timing timing);

} // namespace zeziver
