// The example ROMs, built with the header editor's own rebuilds.
#include "examples/example_roms.h"

#include "editor/generated_header.h"
#include "editor/header_record.h"
#include "editor/nes2_record.h"
#include "header/header_layout.h"
#include "platform/output_file.h"
#include "platform/paths.h"
#include "view/chr_tiles.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace zeziver {

namespace {

// Builds small ROM images in memory and writes them to a folder. Glyphs and pixel formulas become
// tile drawings of colours 0 to 3, which put_tile recolours and splits into bit planes inside a
// bank sized beforehand. example_roms joins header, optional trainer, looping program and tile
// banks in file order, so the sizes given in the fields must match the data appended. Disk access
// is left to write_example_roms.
constexpr int kb = 1024;

// A 5 x 7 font for the printable characters the examples need, one string a row.
struct glyph {
    // Doubles as the tile number, so a text's ASCII codes select its tiles directly.
    char character;
    // Top row first, "1" for a set pixel. letter_tile reads five characters of each string, so no
    // row may be shorter.
    std::array<const char*, 7> rows;
};

// clang-format off
constexpr glyph font[] = {
    {'A', {"01110", "10001", "10001", "10001", "11111", "10001", "10001"}},
    {'B', {"11110", "10001", "10001", "11110", "10001", "10001", "11110"}},
    {'C', {"01110", "10001", "10000", "10000", "10000", "10001", "01110"}},
    {'D', {"11100", "10010", "10001", "10001", "10001", "10010", "11100"}},
    {'E', {"11111", "10000", "10000", "11110", "10000", "10000", "11111"}},
    {'F', {"11111", "10000", "10000", "11110", "10000", "10000", "10000"}},
    {'G', {"01110", "10001", "10000", "10111", "10001", "10001", "01111"}},
    {'H', {"10001", "10001", "10001", "11111", "10001", "10001", "10001"}},
    {'I', {"01110", "00100", "00100", "00100", "00100", "00100", "01110"}},
    {'J', {"00111", "00010", "00010", "00010", "00010", "10010", "01100"}},
    {'K', {"10001", "10010", "10100", "11000", "10100", "10010", "10001"}},
    {'L', {"10000", "10000", "10000", "10000", "10000", "10000", "11111"}},
    {'M', {"10001", "11011", "10101", "10101", "10001", "10001", "10001"}},
    {'N', {"10001", "10001", "11001", "10101", "10011", "10001", "10001"}},
    {'O', {"01110", "10001", "10001", "10001", "10001", "10001", "01110"}},
    {'P', {"11110", "10001", "10001", "11110", "10000", "10000", "10000"}},
    {'Q', {"01110", "10001", "10001", "10001", "10101", "10010", "01101"}},
    {'R', {"11110", "10001", "10001", "11110", "10100", "10010", "10001"}},
    {'S', {"01111", "10000", "10000", "01110", "00001", "00001", "11110"}},
    {'T', {"11111", "00100", "00100", "00100", "00100", "00100", "00100"}},
    {'U', {"10001", "10001", "10001", "10001", "10001", "10001", "01110"}},
    {'V', {"10001", "10001", "10001", "10001", "10001", "01010", "00100"}},
    {'W', {"10001", "10001", "10001", "10101", "10101", "10101", "01010"}},
    {'X', {"10001", "10001", "01010", "00100", "01010", "10001", "10001"}},
    {'Y', {"10001", "10001", "10001", "01010", "00100", "00100", "00100"}},
    {'Z', {"11111", "00001", "00010", "00100", "01000", "10000", "11111"}},
    {'0', {"01110", "10001", "10011", "10101", "11001", "10001", "01110"}},
    {'1', {"00100", "01100", "00100", "00100", "00100", "00100", "01110"}},
    {'2', {"01110", "10001", "00001", "00010", "00100", "01000", "11111"}},
    {'3', {"11111", "00010", "00100", "00010", "00001", "10001", "01110"}},
    {'4', {"00010", "00110", "01010", "10010", "11111", "00010", "00010"}},
    {'5', {"11111", "10000", "11110", "00001", "00001", "10001", "01110"}},
    {'6', {"00110", "01000", "10000", "11110", "10001", "10001", "01110"}},
    {'7', {"11111", "00001", "00010", "00100", "01000", "01000", "01000"}},
    {'8', {"01110", "10001", "10001", "01110", "10001", "10001", "01110"}},
    {'9', {"01110", "10001", "10001", "01111", "00001", "00010", "01100"}},
    {'!', {"00100", "00100", "00100", "00100", "00100", "00000", "00100"}},
    {'.', {"00000", "00000", "00000", "00000", "00000", "01100", "01100"}},
    {'-', {"00000", "00000", "00000", "11111", "00000", "00000", "00000"}},
    {':', {"00000", "01100", "01100", "00000", "01100", "01100", "00000"}},
    {'?', {"01110", "10001", "00001", "00010", "00100", "00000", "00100"}},
};
// clang-format on

using tile_drawing = std::array<std::array<int, tile_size>, tile_size>;

// A character's tile: the glyph in colour 3 over its shadow in colour 1, one pixel down right.
tile_drawing letter_tile(const glyph& letter)
{
    // The glyph takes columns 1 to 5 and the shadow columns 2 to 6 of rows 1 to 7. Columns 0 and 7
    // therefore stay colour 0 and keep neighbouring letters apart.
    tile_drawing tile{};
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x)
            if (letter.rows[static_cast<std::size_t>(y)][x] == '1')
                tile[static_cast<std::size_t>(y + 1)][static_cast<std::size_t>(x + 2)] = 1;
    // Drawn after the shadow so that colour 3 wins where both fall on one pixel; in the other
    // order the shadow would cut into the strokes.
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x)
            if (letter.rows[static_cast<std::size_t>(y)][x] == '1')
                tile[static_cast<std::size_t>(y)][static_cast<std::size_t>(x + 1)] = 3;
    return tile;
}

// The tile's 16 bytes in the NES's planar form.
void put_tile(std::string& chr, int number, const tile_drawing& tile, int shift)
{
    for (int y = 0; y < tile_size; ++y) {
        unsigned low = 0;
        unsigned high = 0;
        for (int x = 0; x < tile_size; ++x) {
            const int value = tile[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            // Colour 0 stays the background, and the other three rotate by shift. With shift 1,
            // colour 1 becomes 2, 2 becomes 3 and 3 becomes 1; shift 0 changes nothing.
            const unsigned colour =
                static_cast<unsigned>(value == 0 ? 0 : (value + shift - 1) % 3 + 1);
            // The leftmost pixel goes in first and so ends in the top bit. Colour 2 adds a 0 to
            // the low plane and a 1 to the high one.
            low = low << 1 | (colour & 1U);
            high = high << 1 | (colour >> 1);
        }
        // Each row has one byte in each plane, plane_bytes apart. Indexing does not grow the
        // string, so chr must already reach past this tile.
        const auto at = static_cast<std::size_t>(number * tile_bytes + y);
        chr[at] = static_cast<char>(low);
        chr[at + plane_bytes] = static_cast<char>(high);
    }
}

// A picture over a block of whole tiles, given as the colour of each of its pixels.
template <typename Colour>
void put_picture(std::string& chr, int first_tile, int rows, int shift, Colour colour)
{
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < table_columns; ++column) {
            // The colour function gets coordinates of the whole block, not of the tile, so a
            // picture runs on across tile edges. It must return 0 to 3, as a pixel has two bits.
            tile_drawing tile{};
            for (int y = 0; y < tile_size; ++y)
                for (int x = 0; x < tile_size; ++x)
                    tile[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                        colour(column * tile_size + x, row * tile_size + y);
            put_tile(chr, first_tile + row * table_columns + column, tile, shift);
        }
}

// A program that only waits: the last 16 KB (at C000h) start with JMP C000h, and the NMI,
// reset and IRQ vectors all point there. The rest is FFh, as an erased chip reads.
std::string waiting_prg(int prg_kb)
{
    std::string prg(static_cast<std::size_t>(prg_kb) * kb, '\xff');
    // prg_kb must be at least 16: with less, this unsigned subtraction would wrap around.
    const std::size_t start = prg.size() - static_cast<std::size_t>(layout::prg_unit);
    // The length is given because the text holds a zero byte; without it the copy would end after
    // 4Ch. The address is stored low byte first, so 00h C0h means C000h.
    prg.replace(start, 3, "\x4c\x00\xc0", 3);
    // The last six bytes are where the processor looks for its three vectors, at FFFAh to FFFFh,
    // once this bank sits at C000h.
    prg.replace(prg.size() - 6, 6, "\x00\xc0\x00\xc0\x00\xc0", 6);
    return prg;
}

std::string ines_rom(const header_fields& fields, const std::string& chr)
{
    // The trainer block has to be there exactly when its flag is set; otherwise a reader would
    // look for the PRG at the wrong offset.
    return ines_header_bytes(fields) +
           std::string(fields.trainer ? layout::trainer_size : 0, '\0') +
           waiting_prg(fields.prg_kb) + chr;
}

} // namespace

std::string example_chr_bank(int shift)
{
    // Sized in full first, because the drawing below writes by index. Tiles that nothing draws,
    // such as characters without a glyph, stay blank.
    std::string chr(static_cast<std::size_t>(bank_tiles) * tile_bytes, '\0');
    // First pattern table: rows 0-1 small patterns, rows 2-5 the characters at their ASCII
    // codes, rows 6-15 rings.
    put_picture(chr, 0, 2, shift, [](int x, int y) { return ((x ^ y) + x / tile_size) % 4; });
    // "A" is 65, so it lands in row 4, column 1.
    for (const glyph& letter : font)
        put_tile(chr, letter.character, letter_tile(letter), shift);
    put_picture(chr, 6 * table_columns, 10, shift, [](int x, int y) {
        // The centre of a block of 128 by 80 pixels. The factor 1.6 stretches the height to match
        // the width (39.5 * 1.6 is 63.2), so the rings become ellipses that reach all four sides
        // about equally.
        const double distance = std::hypot(x - 63.5, (y - 39.5) * 1.6);
        // Each ring is 5 units wide and the four colours repeat every 20.
        return static_cast<int>(distance / 5) % 4;
    });
    // Second pattern table: diagonal bands over a field of checks.
    put_picture(chr, table_tiles, 8, shift, [](int x, int y) { return (x + y) / 6 % 4; });
    // Checks of 4 by 4 pixels alternate between two scales: one falls from 3 to 0 down the 64
    // rows, the other rises from 0 to 3 across the 128 columns. Both stay within the four colours.
    put_picture(chr, table_tiles + 8 * table_columns, 8, shift,
                [](int x, int y) { return (x / 4 + y / 4) % 2 == 0 ? 3 - y / 16 : x / 32; });
    return chr;
}

std::vector<example_rom> example_roms()
{
    std::vector<example_rom> roms;
    const std::string letters = example_chr_bank();
    const std::string signature(ines_signature);

    roms.push_back(
        {"Letters (iNES).nes",
         ines_rom(
             {.signature = signature, .prg_kb = 16, .chr_kb = 8, .vertical = true, .ntsc = true},
             letters)});

    // A mapper above 255 and a submapper need the NES 2.0 form. The battery flag goes with NVRAM
    // here, the same pairing that nes2_fields_of makes.
    nes2_fields nes2{.signature = signature,
                     .mapper = 300,
                     .prg_bytes = 32 * kb,
                     .chr_bytes = 16 * kb,
                     .battery = true};
    nes2.nes2.submapper = 1;
    nes2.nes2.prg_nvram_bytes = 8 * kb;
    // Two banks of 8 KB make up the 16 KB of CHR stated in the fields; the second has its colours
    // rotated so that the two can be told apart.
    roms.push_back({"Mapper 300 (NES 2.0).nes", nes2_header_bytes(nes2, generated_header_bytes()) +
                                                    waiting_prg(32) + letters +
                                                    example_chr_bank(1)});

    // Old tools wrote their names over bytes 7-15: the header reads dirty, and Clear mends it.
    std::string dude =
        ines_rom({.signature = signature, .prg_kb = 32, .chr_kb = 8, .mapper = 1, .ntsc = true},
                 example_chr_bank(2));
    // Done on the finished image, since a rebuild would not write this text. The nine characters
    // end at byte 15, so the PRG behind them is untouched. Byte 7 becomes "D" (44h), whose high
    // nibble, if trusted, would turn mapper 1 into 65.
    dude.replace(layout::flags7_offset, 9, "DiskDude!");
    roms.push_back({"DiskDude header.nes", dude});

    roms.push_back(
        {"Trainer.nes",
         ines_rom(
             {.signature = signature, .prg_kb = 16, .chr_kb = 8, .trainer = true, .ntsc = true},
             letters)});
    // The empty last argument appends no tile data, so the file ends with its PRG.
    roms.push_back(
        {"CHR RAM.nes",
         ines_rom(
             {.signature = signature, .prg_kb = 64, .mapper = 2, .vertical = true, .ntsc = true},
             {})});
    return roms;
}

void write_example_roms(const std::string& folder)
{
    // Each file is committed by itself, so a failure at one leaves those before it in the folder.
    for (const example_rom& rom : example_roms()) {
        output_file file(join_path(folder, rom.name));
        file.write_all(rom.bytes.data(), rom.bytes.size());
        file.commit();
    }
}

} // namespace zeziver
