// CHR tiles as pixels: the 2-bit planar tiles of a CHR ROM decoded into colour numbers, laid
// out on one sheet, and the palettes the window paints them in.
#pragma once

#include "view/rgb.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zeziver {

// A tile is 8 x 8 pixels of 2 bits in 16 bytes: bytes 0-7 hold bit 0 of each row's pixels
// (plane 0), bytes 8-15 bit 1 (plane 1); bit 7 of a byte is the row's leftmost pixel.
inline constexpr int tile_size = 8;
inline constexpr int tile_bytes = 16;
inline constexpr int plane_bytes = 8;
// A pattern table is 4 KB: 256 tiles shown as 16 x 16; an 8 KB bank holds two of them.
inline constexpr int table_tiles = 256;
inline constexpr int table_columns = 16;
inline constexpr int table_pixels = table_columns * tile_size;
inline constexpr int bank_tiles = 2 * table_tiles;
// A sheet pixel where the data has no (whole) tile.
inline constexpr std::uint8_t no_tile = 4;

// Colour numbers 0-3, row by row from the top-left pixel.
using tile_pixels = std::array<std::uint8_t, tile_size * tile_size>;

// One tile from its 16 bytes.
tile_pixels decode_tile(const unsigned char* bytes);

struct tile_sheet {
    int width = 0;
    int height = 0;
    // Colour numbers (0-3, or no_tile) row by row.
    std::vector<std::uint8_t> pixels;
};

// Every whole tile of the data on one sheet: each 8 KB bank is a row of its two pattern
// tables side by side (256 x 128 pixels), banks one under the other. The last bank's row is
// whole; places after the data's last whole tile read no_tile. No data, no sheet (0 x 0).
tile_sheet chr_tile_sheet(const unsigned char* data, std::size_t size);

struct tile_palette {
    const char* name;
    std::array<rgb, 4> colours; // for colour numbers 0-3
};

// Grey first, then a few palettes of the NES's own colours (the console's colour numbers
// beside each).
inline constexpr std::array<tile_palette, 5> tile_palettes{{
    {"Grey", {{{0, 0, 0}, {85, 85, 85}, {170, 170, 170}, {255, 255, 255}}}},
    {"Blue", {{{0, 0, 0}, {0, 30, 116}, {76, 154, 236}, {168, 204, 236}}}},   // 0F 01 21 31
    {"Red", {{{0, 0, 0}, {152, 34, 32}, {212, 136, 32}, {228, 196, 144}}}},   // 0F 16 27 37
    {"Green", {{{0, 0, 0}, {8, 124, 0}, {76, 208, 32}, {168, 226, 144}}}},    // 0F 1A 2A 3A
    {"Violet", {{{0, 0, 0}, {68, 0, 100}, {176, 98, 236}, {236, 174, 236}}}}, // 0F 04 23 34
}};

} // namespace zeziver
