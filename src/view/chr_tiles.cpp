// CHR tiles as pixels.
#include "view/chr_tiles.h"

#include <algorithm>

namespace zeziver {

// Reads 16 bytes without a length check, so the caller must supply a whole tile. A pixel whose bit
// is set only in the low plane becomes 1, only in the high plane 2, in both 3.
tile_pixels decode_tile(const unsigned char* bytes)
{
    tile_pixels pixels{};
    for (int y = 0; y < tile_size; ++y) {
        const unsigned low = bytes[y];
        const unsigned high = bytes[y + plane_bytes];
        for (int x = 0; x < tile_size; ++x) {
            const int bit = tile_size - 1 - x;
            pixels[static_cast<std::size_t>(y * tile_size + x)] =
                static_cast<std::uint8_t>(((low >> bit) & 1U) | (((high >> bit) & 1U) << 1));
        }
    }
    return pixels;
}

tile_sheet chr_tile_sheet(const unsigned char* data, std::size_t size)
{
    // The division drops an incomplete tile at the end: 40 bytes give 2 tiles.
    const std::size_t tiles = size / tile_bytes;
    tile_sheet sheet;
    if (tiles == 0)
        return sheet;
    // Rounded up, so 513 tiles take 2 banks and a sheet 256 pixels high.
    const std::size_t banks = (tiles + bank_tiles - 1) / bank_tiles;
    sheet.width = 2 * table_pixels;
    sheet.height = static_cast<int>(banks) * table_pixels;
    // Filling first means that places no tile is copied to keep this value.
    sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height, no_tile);
    for (std::size_t tile = 0; tile < tiles; ++tile) {
        // Tile 300 lies in bank 0, table 1, at place 44 of that table: column 12, row 2, so left
        // is 128 + 96 = 224 and top is 16.
        const std::size_t bank = tile / bank_tiles;
        const std::size_t table = tile / table_tiles % 2;
        const std::size_t within = tile % table_tiles;
        const std::size_t left = table * table_pixels + within % table_columns * tile_size;
        const std::size_t top = bank * table_pixels + within / table_columns * tile_size;
        const tile_pixels pixels = decode_tile(data + tile * tile_bytes);
        for (int y = 0; y < tile_size; ++y)
            std::copy_n(pixels.begin() + y * tile_size, tile_size,
                        sheet.pixels.begin() +
                            static_cast<std::ptrdiff_t>((top + static_cast<std::size_t>(y)) *
                                                            static_cast<std::size_t>(sheet.width) +
                                                        left));
    }
    return sheet;
}

} // namespace zeziver
