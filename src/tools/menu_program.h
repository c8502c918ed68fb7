// The multicart menu, assembled from src/menu at build time.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace zeziver {

// Layout of the assembled menu: 16 KB of PRG ROM, then 8 KB of CHR ROM (its font). The PRG
// ROM starts with the table that a plan fills in (src/menu/menu.s reserves it):
inline constexpr std::size_t menu_prg_bytes = 16 * 1024;
inline constexpr std::size_t menu_chr_bytes = 8 * 1024;
inline constexpr std::string_view menu_magic = "ZZMN"; // bytes 0-3: marks the table
inline constexpr std::size_t menu_count_offset = 4;    // byte 4: number of games
inline constexpr std::size_t menu_title_offset = 5;    // bytes 5-32: the title
inline constexpr std::size_t menu_name_width = 28;     // characters of a title or a name
inline constexpr std::size_t menu_entries_offset = menu_title_offset + menu_name_width;
// One entry per game: the latch address (low byte, high byte), then the name.
inline constexpr std::size_t menu_entry_size = 2 + menu_name_width;
inline constexpr std::size_t menu_max_entries = 63;
static_assert(menu_entries_offset + menu_max_entries * menu_entry_size < menu_prg_bytes);

// The menu's 24 KB; empty in a build made without cc65, which has no playable multicart.
std::span<const unsigned char> menu_program();

inline bool multicart_available()
{
    return !menu_program().empty();
}

} // namespace zeziver
