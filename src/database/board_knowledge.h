// What the Nestopia database's <vram> means on each board: that database gives a board's video
// RAM as one size, which is CHR RAM on some boards and nametable RAM on others, and leaves it
// out where the board's usual 8 KB of CHR RAM goes without saying.
#pragma once

#include <optional>
#include <string_view>

namespace zeziver {

enum class video_ram_use {
    chr_ram,       // <vram> beside CHR ROM is the board's CHR RAM
    nametable_ram, // <vram> beside CHR ROM is the 2-4 KB of four-screen nametables
    no_chr_ram,    // no CHR ROM and no <vram>: the board has no CHR RAM either
};

struct board_row {
    int mapper;
    std::string_view board; // empty: every board of the mapper
    video_ram_use use;
};

// The rows, a board's own before its mapper's; docs/decisions.md gives where each comes from.
inline constexpr board_row board_rows[] = {
    {4, "NES-TR1ROM", video_ram_use::nametable_ram},
    {4, "NES-TVROM", video_ram_use::nametable_ram},
    {74, "", video_ram_use::chr_ram},
    {77, "", video_ram_use::chr_ram},
    {99, "", video_ram_use::nametable_ram},
    {119, "", video_ram_use::chr_ram},
    {151, "", video_ram_use::nametable_ram},
    {191, "", video_ram_use::chr_ram},
    {192, "", video_ram_use::chr_ram},
    {194, "", video_ram_use::chr_ram},
    {195, "", video_ram_use::chr_ram},
    {199, "", video_ram_use::chr_ram},
    {206, "", video_ram_use::nametable_ram},
    {218, "", video_ram_use::no_chr_ram},
    {236, "", video_ram_use::chr_ram},
};

// The row of the board, else of its mapper; none for a board the table does not know, whose
// <vram> beside CHR ROM says nothing this program can rely on.
std::optional<video_ram_use> video_ram_use_of(std::optional<int> mapper, std::string_view board);

} // namespace zeziver
