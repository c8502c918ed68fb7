// CHR tiles as pixels: tiles drawn by hand, their bytes worked out by hand, and where each
// tile lands on the sheet.
#include "view/chr_tiles.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace zeziver {
namespace {

// A tile as drawn: one string of colour numbers a row, leftmost pixel first.
using drawing = std::array<const char*, tile_size>;

tile_pixels pixels_of(const drawing& rows)
{
    tile_pixels pixels{};
    for (int y = 0; y < tile_size; ++y)
        for (int x = 0; x < tile_size; ++x)
            pixels[static_cast<std::size_t>(y * tile_size + x)] =
                static_cast<std::uint8_t>(rows[static_cast<std::size_t>(y)][x] - '0');
    return pixels;
}

struct hand_tile {
    const char* name;
    std::array<unsigned char, tile_bytes> bytes; // plane 0 rows, then plane 1 rows
    drawing rows;
};

const hand_tile hand_tiles[] = {
    {"blank",
     {},
     {"00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000",
      "00000000"}},
    {"the four colours in every row",
     {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33,
      0x33},
     {"01230123", "01230123", "01230123", "01230123", "01230123", "01230123", "01230123",
      "01230123"}},
    {"a shaded L: bit 7 is the leftmost pixel",
     {0x80, 0xC0, 0xC0, 0xC0, 0xC0, 0xFE, 0xFF, 0x00, 0x80, 0x80, 0x80, 0x80, 0x80, 0xFF, 0x00,
      0x01},
     {"30000000", "31000000", "31000000", "31000000", "31000000", "33333332", "11111111",
      "00000002"}},
    {"plane 1 alone gives colour 2",
     {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF},
     {"22222222", "20000002", "20000002", "20000002", "20000002", "20000002", "20000002",
      "22222222"}},
};

TEST(ChrTiles, TilesDecodeAsDrawnByHand)
{
    for (const hand_tile& tile : hand_tiles)
        EXPECT_EQ(decode_tile(tile.bytes.data()), pixels_of(tile.rows)) << tile.name;
}

// The colour number at x, y of the sheet.
std::uint8_t at(const tile_sheet& sheet, int x, int y)
{
    return sheet.pixels[static_cast<std::size_t>(y * sheet.width + x)];
}

// CHR data of count tiles, all blank but those given (tile number, hand tile).
std::vector<unsigned char> chr_data(int count, const std::vector<std::pair<int, int>>& placed)
{
    std::vector<unsigned char> data(static_cast<std::size_t>(count) * tile_bytes, 0);
    for (const auto& [number, hand] : placed)
        for (int i = 0; i < tile_bytes; ++i)
            data[static_cast<std::size_t>(number * tile_bytes + i)] =
                hand_tiles[hand].bytes[static_cast<std::size_t>(i)];
    return data;
}

TEST(ChrTiles, EachBankIsARowOfItsTwoPatternTables)
{
    // 513 tiles: one full 8 KB bank and the first tile of a second.
    const std::vector<unsigned char> data =
        chr_data(513, {{0, 2}, {1, 3}, {16, 2}, {255, 3}, {256, 2}, {511, 3}, {512, 2}});
    const tile_sheet sheet = chr_tile_sheet(data.data(), data.size());
    ASSERT_EQ(sheet.width, 256);
    ASSERT_EQ(sheet.height, 256);
    ASSERT_EQ(sheet.pixels.size(), 256u * 256u);

    const struct {
        const char* what;
        int x, y; // the tile's top-left corner
        int hand;
    } places[] = {
        {"tile 0 top left", 0, 0, 2},
        {"tile 1 beside it", 8, 0, 3},
        {"tile 16 starts the second row", 0, 8, 2},
        {"tile 255 ends the first table", 120, 120, 3},
        {"tile 256 starts the second table", 128, 0, 2},
        {"tile 511 ends the bank", 248, 120, 3},
        {"tile 512 starts the next bank", 0, 128, 2},
        {"tile 2 is blank", 16, 0, 0},
    };
    for (const auto& place : places) {
        const tile_pixels expected = pixels_of(hand_tiles[place.hand].rows);
        for (int y = 0; y < tile_size; ++y)
            for (int x = 0; x < tile_size; ++x)
                ASSERT_EQ(at(sheet, place.x + x, place.y + y),
                          expected[static_cast<std::size_t>(y * tile_size + x)])
                    << place.what << " at " << x << "," << y;
    }
    // Where the data has ended the sheet holds no tile.
    EXPECT_EQ(at(sheet, 8, 128), no_tile);
    EXPECT_EQ(at(sheet, 255, 255), no_tile);
}

TEST(ChrTiles, SizesOfTheSheet)
{
    const struct {
        const char* what;
        std::size_t bytes;
        int height;
    } cases[] = {
        {"no data", 0, 0},
        {"less than a tile", 15, 0},
        {"one tile", 16, 128},
        {"one 8 KB bank", 8192, 128},
        {"two banks and a byte", 16385, 256},
        {"the largest CHR chip", 2048 * 1024, 256 * 128},
    };
    for (const auto& c : cases) {
        const std::vector<unsigned char> data(c.bytes, 0xFF);
        const tile_sheet sheet = chr_tile_sheet(data.data(), data.size());
        EXPECT_EQ(sheet.height, c.height) << c.what;
        EXPECT_EQ(sheet.width, c.height ? 256 : 0) << c.what;
        EXPECT_EQ(sheet.pixels.size(), static_cast<std::size_t>(sheet.width * sheet.height))
            << c.what;
    }
    // A tile cut short by the end of the data is no tile.
    const std::vector<unsigned char> data(16 + 15, 0xFF);
    const tile_sheet sheet = chr_tile_sheet(data.data(), data.size());
    EXPECT_EQ(at(sheet, 7, 7), 3);
    EXPECT_EQ(at(sheet, 8, 0), no_tile);
}

TEST(ChrTiles, PalettesStartWithGreyAndHaveDistinctColours)
{
    ASSERT_GE(tile_palettes.size(), 2u);
    EXPECT_EQ(std::string(tile_palettes[0].name), "Grey");
    for (const tile_palette& palette : tile_palettes)
        for (std::size_t i = 0; i < palette.colours.size(); ++i)
            for (std::size_t j = i + 1; j < palette.colours.size(); ++j)
                EXPECT_NE(palette.colours[i], palette.colours[j]) << palette.name;
}

} // namespace
} // namespace zeziver
