/*
 * Checks how a Nestopia entry's video RAM is read: the same vram element means CHR RAM on one
 * board and nametable RAM on another, as 4k does for mappers 192 and 99. Each table row pairs the
 * entry's XML with the NES 2.0 header that is right for it, and helpers turn the row into database
 * text and a decoded header. The table tests look the game up with find_match, then repair a wrong
 * header from the entry or set the entry against an NES 2.0 database entry of the same game.
 */
#include "database/board_knowledge.h"
#include "database/cartridge_database.h"
#include "database/entry_header.h"
#include "database/header_comparison.h"
#include "header/ines_header.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

namespace zeziver {
namespace {

using namespace testing;

// One row feeds both sides of a check: right gives the sizes and checksums of the entry as well as
// the header expected from it. Its chr_ram_shift counts as 64 << shift bytes, so 7 is 8 KB, 6 is 4
// KB and 5 is 2 KB.
struct board_case {
    const char* name;
    std::string board; // the <board> attributes
    std::string parts; // its <vram> beside the sizes, from real entries of the Nestopia database
    rom_options right; // the NES 2.0 header that describes the board
};

// Entries as Debian's Nestopia database gives them (e.g. CRC 1394DED0, 24BA12DD, 054BD3E9,
// 1BC0BE6C): each must agree with the board's true NES 2.0 header and fix a wrong one into it.
const board_case board_cases[] = {
    {"CHR RAM left unstated (Camerica)",
     "type=\"CAMERICA-ALGN\" mapper=\"71\"",
     "",
     {.prg_kb = 256, .mapper = 71, .nes2 = true, .chr_ram_shift = 7}},
    {"CHR RAM left unstated (UNROM)",
     "type=\"NES-UNROM\" mapper=\"2\"",
     "",
     {.prg_kb = 128, .mapper = 2, .nes2 = true, .chr_ram_shift = 7}},
    {"CHR RAM left unstated (TXROM)",
     "type=\"NES-TXROM\" mapper=\"4\"",
     "",
     {.prg_kb = 128, .mapper = 4, .nes2 = true, .chr_ram_shift = 7}},
    {"2 KB CHR RAM beside CHR ROM (74)",
     "mapper=\"74\"",
     "<vram size=\"2k\"/>",
     {.prg_kb = 512, .chr_kb = 256, .mapper = 74, .nes2 = true, .chr_ram_shift = 5}},
    {"2 KB CHR RAM beside CHR ROM (191)",
     "mapper=\"191\"",
     "<vram size=\"2k\"/>",
     {.prg_kb = 128, .chr_kb = 128, .mapper = 191, .nes2 = true, .chr_ram_shift = 5}},
    {"4 KB CHR RAM beside CHR ROM (192)",
     "mapper=\"192\"",
     "<vram size=\"4k\"/>",
     {.prg_kb = 256, .chr_kb = 128, .mapper = 192, .nes2 = true, .chr_ram_shift = 6}},
    {"2 KB CHR RAM beside CHR ROM (194)",
     "mapper=\"194\"",
     "<vram size=\"2k\"/>",
     {.prg_kb = 256, .chr_kb = 128, .mapper = 194, .nes2 = true, .chr_ram_shift = 5}},
    {"4 KB CHR RAM beside CHR ROM (195)",
     "mapper=\"195\"",
     "<vram size=\"4k\"/>",
     {.prg_kb = 256, .chr_kb = 128, .mapper = 195, .nes2 = true, .chr_ram_shift = 6}},
    {"four-screen nametables (99)",
     "mapper=\"99\"",
     "<vram size=\"4k\"/>",
     {.prg_kb = 32, .chr_kb = 16, .mapper = 99, .four_screen = true, .nes2 = true}},
    {"four-screen nametables (TVROM)",
     "type=\"NES-TVROM\" mapper=\"4\"",
     "<vram size=\"4k\"/>",
     {.prg_kb = 64, .chr_kb = 64, .mapper = 4, .four_screen = true, .nes2 = true}},
    {"four-screen nametables (DRROM)",
     "type=\"NES-DRROM\" mapper=\"206\"",
     "<vram size=\"2k\"/>",
     {.prg_kb = 128, .chr_kb = 64, .mapper = 206, .four_screen = true, .nes2 = true}},
    {"no CHR RAM (218)", "mapper=\"218\"", "", {.prg_kb = 16, .mapper = 218, .nes2 = true}},
};

// Sizes come from rom and the rest from the row: the TVROM row gives prg 64k, chr 64k, then its
// vram of 4k. Without CHR ROM no chr element is written.
std::string nestopia_game(const board_case& c, const rom_options& rom)
{
    std::string parts = "<prg size=\"" + std::to_string(rom.prg_kb) + "k\"/>";
    if (rom.chr_kb > 0)
        parts += "<chr size=\"" + std::to_string(rom.chr_kb) + "k\"/>";
    return "<cartridge system=\"NES-NTSC\" " + nestopia_keys(rom) + "><board " + c.board + ">" +
           parts + c.parts + "</board></cartridge>";
}

NES_class decoded_header(const rom_options& rom)
{
    return decode_ines_header(make_header(rom));
}

TEST(BoardKnowledge, NestopiaVideoRamIsReadByBoard)
{
    // An ASSERT in the loop ends the whole test, so rows after a failed one do not run; the trace
    // names the row that failed.
    for (const board_case& c : board_cases) {
        SCOPED_TRACE(c.name);
        // New for each row: rows of equal sizes, such as UNROM and TXROM with 128 KB of PRG, may
        // share checksums, and an older entry could then be matched.
        cartridge_database database;
        database.add(parse_database(nestopia_database({nestopia_game(c, c.right)})));
        const rom_checksums sums = data_checksums(c.right);
        const NES_class right = decode_ines_header(make_header(c.right));
        const auto agrees = find_match(database, right, sums);
        ASSERT_TRUE(agrees);
        EXPECT_TRUE(agrees->differences.empty()) << database_summary_text(*agrees);

        // The same data under an iNES header that has the mapper and the mirroring wrong.
        rom_options wrong_rom{.prg_kb = c.right.prg_kb,
                              .chr_kb = c.right.chr_kb,
                              .mapper = c.right.mapper % 200 + 1,
                              .vertical = true};
        // mapper % 200 + 1 never equals the mapper: 71 gives 72 and 218 gives 19. The sizes stay,
        // as the checksums in sums were taken for the right ROM and have to find the same entry.
        const NES_class wrong = decode_ines_header(make_header(wrong_rom));
        const auto differs = find_match(database, wrong, sums);
        ASSERT_TRUE(differs);
        // fix_keeps_ines decides on the format of the repaired header, so the checks below allow
        // for both iNES and NES 2.0.
        const NES_class fixed = decode_ines_header(
            entry_header_bytes(wrong, differs->entry, fix_keeps_ines(wrong, differs->entry)));
        EXPECT_EQ(fixed.mapper, right.mapper);
        EXPECT_EQ(fixed.four_screen, right.four_screen);
        EXPECT_EQ(fixed.chr_bytes, right.chr_bytes);
        // iNES has no field for this CHR RAM size, so an iNES result is right only if the amount
        // it implies is the one the board has.
        if (fixed.format == header_format::nes2)
            EXPECT_EQ(fixed.nes2.chr_ram_bytes, right.nes2.chr_ram_bytes);
        else // iNES: 8 KB of CHR RAM without CHR ROM, none beside it
            EXPECT_EQ(right.nes2.chr_ram_bytes, right.chr_bytes == 0 ? 8192 : 0);
        EXPECT_TRUE(compare_header(fixed, differs->entry).empty());
    }
}

// The same game as the NES 2.0 database gives it, sizes in bytes and the mirroring bit.
std::string nes20db_game(const rom_options& rom)
{
    std::string game = "<prgrom size=\"" + std::to_string(rom.prg_kb * 1024) + "\"/>";
    if (rom.chr_kb > 0)
        game += "<chrrom size=\"" + std::to_string(rom.chr_kb * 1024) + "\"/>";
    game += "<rom size=\"" + std::to_string((rom.prg_kb + rom.chr_kb) * 1024) + "\" " +
            nes20db_keys(rom) + "/>";
    // A shift of 0 means no CHR RAM and writes no element; 5 writes 64 << 5 = 2048.
    if (rom.chr_ram_shift > 0)
        game += "<chrram size=\"" + std::to_string(64 << rom.chr_ram_shift) + "\"/>";
    return game + "<pcb mapper=\"" + std::to_string(rom.mapper) +
           "\" submapper=\"0\" mirroring=\"" + (rom.four_screen ? "4" : "H") +
           "\" battery=\"0\"/><console type=\"0\" region=\"0\"/>";
}

// Read by the table, the Nestopia entry says what the NES 2.0 database says of the game.
TEST(BoardKnowledge, NestopiaEntriesAgreeWithTheNes2DatabaseOnTheSameGames)
{
    for (const board_case& c : board_cases) {
        SCOPED_TRACE(c.name);
        cartridge_database database;
        database.add(parse_database(nestopia_database({nestopia_game(c, c.right)})));
        database.add(parse_database(nes20db_database({nes20db_game(c.right)})));
        const auto match = find_match(database, decoded_header(c.right), data_checksums(c.right));
        ASSERT_TRUE(match);
        // Both entries describe this ROM and Nestopia's was added first, so the NES 2.0 one does
        // not win by order of adding. Where the two disagree, conflicts says so.
        EXPECT_EQ(match->entry.source, entry_source::nes20db);
        EXPECT_TRUE(match->differences.empty()) << database_summary_text(*match);
        for (const entry_conflict& conflict : match->conflicts)
            ADD_FAILURE() << conflict_text(conflict);
    }
}

TEST(BoardKnowledge, AKnownBoardBeforeItsMapperAndUnknownBoardsSayNothing)
{
    // Mapper 4 alone cannot settle it: this call and the next differ in the board type alone. An
    // empty result means nothing is known, which is not the same as no RAM.
    EXPECT_EQ(video_ram_use_of(4, "NES-TVROM"), video_ram_use::nametable_ram);
    EXPECT_EQ(video_ram_use_of(4, "NES-TLROM"), std::nullopt);
    EXPECT_EQ(video_ram_use_of(195, ""), video_ram_use::chr_ram);
    EXPECT_EQ(video_ram_use_of(206, "TENGEN-800004"), video_ram_use::nametable_ram);
    EXPECT_EQ(video_ram_use_of(std::nullopt, "NES-TVROM"), std::nullopt);
    EXPECT_EQ(video_ram_use_of(137, ""), std::nullopt);
}

// Mapper 218 uses its nametable RAM as CHR: the NES 2.0 database states no CHR RAM, and only a
// NES 2.0 header can say so.
TEST(BoardKnowledge, Mapper218GetsNes2WithoutChrRam)
{
    const rom_options rom{.prg_kb = 16, .mapper = 218, .seed = 5};
    const database_contents contents = parse_database(
        nes20db_database({"<prgrom size=\"16384\" " + nes20db_keys(rom) +
                          "/><pcb mapper=\"218\" submapper=\"0\" mirroring=\"V\" battery=\"0\"/>"
                          "<console type=\"0\" region=\"0\"/>"}));
    ASSERT_EQ(contents.entries.size(), 1u);
    const cartridge_entry& entry = contents.entries[0];
    // An iNES header without CHR ROM implies 8 KB of CHR RAM, so it cannot describe a board that
    // has none.
    EXPECT_FALSE(fits_ines(entry));
    const NES_class ines = decode_ines_header(make_header(rom));
    const std::vector<field_difference> differences = compare_header(ines, entry);
    ASSERT_EQ(differences.size(), 2u);
    EXPECT_EQ(difference_text(differences[0]), "CHR RAM: header 8 KB, database none");
    // Starts from the iNES header, yet the result has to be NES 2.0, the format that can state 0
    // bytes of CHR RAM.
    const NES_class fixed =
        decode_ines_header(entry_header_bytes(ines, entry, fix_keeps_ines(ines, entry)));
    EXPECT_EQ(fixed.format, header_format::nes2);
    EXPECT_EQ(fixed.nes2.chr_ram_bytes, 0);
    EXPECT_TRUE(compare_header(fixed, entry).empty());
}

} // namespace
} // namespace zeziver
