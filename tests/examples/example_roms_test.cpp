// The example ROMs: one of each kind of header, whole files, and tiles worth looking at.
#include "examples/example_roms.h"

#include "header/ines_header.h"
#include "support/temp_folder.h"
#include "tools/chr_rom.h"
#include "view/chr_tiles.h"

#include <gtest/gtest.h>

#include <set>

namespace zeziver {
namespace {

using testing::read_all;
using testing::temp_folder;

TEST(ExampleRoms, EachKindOfHeaderIsThere)
{
    const struct {
        const char* name;
        header_format format;
        int mapper;
        int prg_kb;
        int chr_kb;
        bool trainer;
        bool dirty;
    } expected[] = {
        {"Letters (iNES).nes", header_format::ines, 0, 16, 8, false, false},
        {"Mapper 300 (NES 2.0).nes", header_format::nes2, 300, 32, 16, false, false},
        {"DiskDude header.nes", header_format::archaic, 1, 32, 8, false, true},
        {"Trainer.nes", header_format::ines, 0, 16, 8, true, false},
        {"CHR RAM.nes", header_format::ines, 2, 64, 0, false, false},
    };
    temp_folder folder;
    write_example_roms(folder.path());
    const std::vector<example_rom> roms = example_roms();
    ASSERT_EQ(roms.size(), std::size(expected));
    for (std::size_t i = 0; i < roms.size(); ++i) {
        const auto& e = expected[i];
        EXPECT_EQ(roms[i].name, e.name);
        const std::string path = folder / e.name;
        EXPECT_EQ(read_all(path), roms[i].bytes) << e.name;
        // Read as the window reads it: the file holds exactly what its header gives.
        const chr_rom rom = read_chr_rom(path);
        EXPECT_EQ(rom.header.format, e.format) << e.name;
        EXPECT_EQ(rom.header.mapper, e.mapper) << e.name;
        EXPECT_EQ(rom.header.prg_kb, e.prg_kb) << e.name;
        EXPECT_EQ(rom.header.chr_kb, e.chr_kb) << e.name;
        EXPECT_EQ(rom.header.trainer, e.trainer) << e.name;
        EXPECT_EQ(rom.header.dirty, e.dirty) << e.name;
        EXPECT_EQ(static_cast<std::int64_t>(roms[i].bytes.size()),
                  prg_offset(rom.header) + rom.header.prg_bytes + rom.header.chr_bytes)
            << e.name;
    }
}

TEST(ExampleRoms, TheLettersDrawAsLetters)
{
    const std::string chr = example_chr_bank();
    ASSERT_EQ(chr.size(), 8192u);
    const auto tile = [&](char character) {
        return decode_tile(reinterpret_cast<const unsigned char*>(chr.data()) +
                           static_cast<unsigned char>(character) * tile_bytes);
    };
    // "Z" in colour 3 with its shadow in colour 1 one pixel down and right.
    const char* z[tile_size] = {"03333300", "00111310", "00003010", "00030100",
                                "00301000", "03010000", "03333300", "00111110"};
    for (int y = 0; y < tile_size; ++y)
        for (int x = 0; x < tile_size; ++x)
            EXPECT_EQ(tile('Z')[static_cast<std::size_t>(y * tile_size + x)], z[y][x] - '0')
                << x << "," << y;
    // Every character of the examples' names has a tile of its own; a space is blank.
    std::set<tile_pixels> letters;
    for (const char character : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"))
        letters.insert(tile(character));
    EXPECT_EQ(letters.size(), 36u);
    EXPECT_EQ(tile(' '), tile_pixels{});
    // The whole bank uses all four colours, and a shifted bank differs from it.
    const tile_sheet sheet =
        chr_tile_sheet(reinterpret_cast<const unsigned char*>(chr.data()), chr.size());
    EXPECT_EQ(std::set<std::uint8_t>(sheet.pixels.begin(), sheet.pixels.end()),
              (std::set<std::uint8_t>{0, 1, 2, 3}));
    EXPECT_NE(example_chr_bank(1), chr);
}

} // namespace
} // namespace zeziver
