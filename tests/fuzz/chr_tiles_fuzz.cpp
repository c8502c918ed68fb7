// Fuzz target: CHR data of any length decoded into the tile sheet.
#include "view/chr_tiles.h"

#include <cstdint>
#include <cstdlib>

// Aborts when the tile sheet decoded from the input breaks its size, pixel range or tile count.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const zeziver::tile_sheet sheet = zeziver::chr_tile_sheet(data, size);
    // Integer division drops a trailing partial tile, so input shorter than one tile must give an
    // empty sheet.
    const std::size_t tiles = size / zeziver::tile_bytes;
    if (sheet.pixels.size() != static_cast<std::size_t>(sheet.width) * sheet.height ||
        (tiles == 0) != sheet.pixels.empty())
        std::abort();
    std::size_t drawn = 0;
    for (const std::uint8_t pixel : sheet.pixels) {
        if (pixel > zeziver::no_tile)
            std::abort();
        drawn += pixel != zeziver::no_tile;
    }
    if (drawn != tiles * zeziver::tile_size * zeziver::tile_size)
        std::abort();
    return 0;
}
