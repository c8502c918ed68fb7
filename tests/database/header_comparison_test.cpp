/*
 * Checks how a decoded header is held against what the databases say about the same game.
 * compare_header lists the fields that differ, find_match first merges the entries that share the
 * game's checksums and records where those entries contradict each other, and conflict_text and
 * database_summary_text turn the outcome into text. Headers are built as bytes and decoded, so the
 * comparison gets the same input as for a file. A field that an entry leaves open, or that the
 * header's format cannot state, must not be reported.
 */
#include "database/header_comparison.h"
#include "header/ines_header.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

namespace zeziver {
namespace {

using namespace testing;

NES_class decoded(const rom_options& rom)
{
    return decode_ines_header(make_header(rom));
}

// Flattens each difference to "field: header -> database", so a whole list can be compared at once
// and a failure prints readable lines. The order of the differences is kept and is part of what is
// checked.
std::vector<std::string> shown(const std::vector<field_difference>& differences)
{
    std::vector<std::string> lines;
    for (const field_difference& d : differences)
        lines.push_back(d.field + ": " + d.header + " -> " + d.database);
    return lines;
}

const rom_options tlrom{.prg_kb = 128, .chr_kb = 128, .mapper = 4};
const rom_options tlrom_nes2{.prg_kb = 128, .chr_kb = 128, .mapper = 4, .nes2 = true};

// Agrees with both headers above. Mirroring, submapper and board are not set, so a test has to set
// such a field before it can cause a difference.
cartridge_entry tlrom_entry()
{
    return {.mapper = 4,
            .prg_bytes = 128 * 1024,
            .chr_bytes = 128 * 1024,
            .timing = cpu_ppu_timing::ntsc,
            .console = console_type::nes_famicom};
}

TEST(HeaderComparison, NamesEachFieldThatDiffers)
{
    const struct {
        const char* name;
        rom_options header;
        cartridge_entry entry;
        // The lines are expected in the order in which compare_header goes through the fields. An
        // empty list means full agreement.
        std::vector<std::string> expected;
    } cases[] = {
        {"agrees", tlrom, tlrom_entry(), {}},
        {"mapper",
         tlrom,
         changed(tlrom_entry(), [](auto& e) { e.mapper = 1; }),
         {"mapper: 4 -> 1"}},
        {"mapper left open", tlrom, changed(tlrom_entry(), [](auto& e) { e.mapper.reset(); }), {}},
        {"sizes",
         tlrom,
         changed(tlrom_entry(),
                 [](auto& e) {
                     e.prg_bytes = 256 * 1024;
                     e.chr_bytes = 0;
                     // The CHR RAM appears in no expected line, because an iNES header has no
                     // field for its size. Only the two ROM sizes are reported.
                     e.chr_ram_bytes = 8192;
                 }),
         {"PRG ROM: 128 KB -> 256 KB", "CHR ROM: 128 KB -> none"}},
        {"battery",
         tlrom,
         changed(tlrom_entry(), [](auto& e) { e.battery = true; }),
         {"battery: no -> yes"}},
        {"mirroring",
         tlrom,
         changed(tlrom_entry(), [](auto& e) { e.mirroring = board_mirroring::vertical; }),
         {"mirroring: horizontal -> vertical"}},
        {"four-screen agrees whatever bit 0 says",
         {.prg_kb = 128, .chr_kb = 128, .mapper = 4, .four_screen = true},
         changed(tlrom_entry(), [](auto& e) { e.mirroring = board_mirroring::four_screen; }),
         {}},
        {"region",
         tlrom,
         changed(tlrom_entry(), [](auto& e) { e.timing = cpu_ppu_timing::pal; }),
         {"region: NTSC -> PAL"}},
        {"console",
         tlrom,
         changed(tlrom_entry(), [](auto& e) { e.console = console_type::vs_system; }),
         {"console: NES/Famicom -> VS System"}},
        {"iNES RAM",
         {.prg_kb = 128, .chr_kb = 128, .mapper = 4, .ines_ram_kb = 16},
         changed(tlrom_entry(), [](auto& e) { e.prg_ram_bytes = 8192; }),
         {"PRG RAM: 16 KB -> 8 KB"}},
        {"iNES byte 8 of 0 assumes the RAM",
         {.prg_kb = 128, .chr_kb = 128, .mapper = 4, .battery = true},
         changed(tlrom_entry(),
                 [](auto& e) {
                     // The header leaves its RAM size at 0, which is read as the usual 8 KB, and
                     // its battery bit makes that battery-backed. The entry's 8192 bytes of NVRAM
                     // therefore agree.
                     e.prg_nvram_bytes = 8192;
                     e.battery = true;
                 }),
         {}},
        {"what iNES cannot state is not compared",
         tlrom,
         changed(tlrom_entry(),
                 [](auto& e) {
                     // Each of these four values differs from what the header suggests, but iNES
                     // has no way to write them, so reporting them would show differences that no
                     // iNES header could settle.
                     e.submapper = 1;
                     e.chr_nvram_bytes = 32 * 1024;
                     e.timing = cpu_ppu_timing::dendy;
                     e.console = console_type::playchoice;
                 }),
         {}},
        {"NES 2.0 submapper, RAM and region",
         {.prg_kb = 128,
          .chr_kb = 128,
          .mapper = 4,
          .nes2 = true,
          .submapper = 1,
          .prg_ram_shift = 7,
          .timing = 1},
         changed(tlrom_entry(),
                 [](auto& e) {
                     e.submapper = 3;
                     // The header's shift of 7 means 64 << 7 = 8192 bytes of volatile RAM. The
                     // entry has the same amount as NVRAM, and as these are separate fields in NES
                     // 2.0, this gives two lines and not one.
                     e.prg_nvram_bytes = 8192;
                     // NES 2.0 can write only sizes of the form 64 << n. 9000 lies above 64 << 7 =
                     // 8192, so it is compared and shown as the next one, 64 << 8 = 16384 bytes or
                     // 16 KB.
                     e.chr_ram_bytes = 9000;
                     e.timing = cpu_ppu_timing::dendy;
                 }),
         {"submapper: 1 -> 3", "PRG RAM: 8 KB -> none", "PRG NVRAM: none -> 8 KB",
          "CHR RAM: none -> 16 KB", "region: PAL -> Dendy"}},
        {"NES 2.0 console",
         tlrom_nes2,
         changed(tlrom_entry(), [](auto& e) { e.console = console_type::playchoice; }),
         {"console: NES/Famicom -> PlayChoice-10"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(compare_header(decoded(c.header), c.entry)), c.expected) << c.name;
}

// Two databases that know a game give one entry: the NES 2.0 database's fields, the fields it
// leaves open from Nestopia's, and each field they disagree on named, whichever comes first.
TEST(HeaderComparison, MergesTheDatabasesOfAGameAndNamesWhereTheyDisagree)
{
    const rom_options rom{.prg_kb = 128, .chr_kb = 128, .mapper = 4, .seed = 3};
    const rom_checksums sums = data_checksums(rom);
    // Nestopia's entry shares the header's faults: the fewest differences would pick it.
    cartridge_entry nestopia = changed(tlrom_entry(), [&](auto& e) {
        e.source = entry_source::nestopia;
        e.board = "NES-TLROM";
        e.mirroring = board_mirroring::horizontal;
    });
    cartridge_entry nes20db = changed(tlrom_entry(), [&](auto& e) {
        e.title = "Some Game (USA)";
        e.submapper = 1;
        e.battery = true;
        e.prg_nvram_bytes = 8192;
        // Left open on purpose for the merge: the horizontal mirroring expected below can then
        // come only from the Nestopia entry.
        e.mirroring.reset();
        e.timing = cpu_ppu_timing::pal;
    });
    // Both entries get the same CRC-32 and no SHA-1, so the lookup finds both for this ROM.
    for (cartridge_entry* entry : {&nestopia, &nes20db})
        entry->crc32 = sums.crc32;
    // Runs with the databases added in either order, since the result must depend on the source of
    // an entry and not on its position.
    for (const bool nestopia_first : {true, false}) {
        SCOPED_TRACE(nestopia_first);
        cartridge_database database;
        database.add({.entries = {nestopia_first ? nestopia : nes20db}});
        database.add({.entries = {nestopia_first ? nes20db : nestopia}});
        const auto match = find_match(database, decoded(rom), sums);
        // The match has to exist before it is dereferenced below.
        ASSERT_TRUE(match);
        EXPECT_EQ(match->entry.submapper, 1);
        EXPECT_TRUE(match->entry.battery);
        EXPECT_EQ(match->entry.timing, cpu_ppu_timing::pal);
        EXPECT_EQ(match->entry.mirroring, board_mirroring::horizontal); // open in nes20db
        EXPECT_EQ(match->entry.board, "NES-TLROM");
        EXPECT_EQ(match->entry.title, "Some Game (USA)");
        std::vector<std::string> conflicts;
        for (const entry_conflict& conflict : match->conflicts)
            conflicts.push_back(conflict_text(conflict));
        // The submapper is missing from this list: Nestopia's entry leaves it open, and an open
        // field is filled in without being a conflict.
        EXPECT_EQ(conflicts, (std::vector<std::string>{
                                 "PRG NVRAM: NES 2.0 database 8 KB, Nestopia database none",
                                 "battery: NES 2.0 database yes, Nestopia database no",
                                 "region: NES 2.0 database PAL, Nestopia database NTSC"}));
        // Three fields are in conflict but only two differ from the header. This iNES header gives
        // no RAM size that contradicts the 8 KB, and it has no submapper field, so neither counts
        // as a difference.
        EXPECT_EQ(database_summary_text(*match),
                  "Database: 2 differences\r\n"
                  "battery: header no, database yes\r\n"
                  "region: header NTSC, database PAL\r\n"
                  "Databases disagree: PRG NVRAM, battery, region\r\n"
                  "Board: NES-TLROM\r\nTitle: Some Game (USA)\r\n");
    }
}

// The Nestopia database lists some dumps once per region: the region is then left open, and
// named, rather than one of them taken because it agrees with the header.
TEST(HeaderComparison, EntriesOfOneDatabaseThatDisagreeLeaveTheFieldOpen)
{
    const rom_options rom{.prg_kb = 128, .chr_kb = 128, .mapper = 4, .pal = true, .seed = 4};
    const rom_checksums sums = data_checksums(rom);
    cartridge_entry ntsc = changed(tlrom_entry(), [&](auto& e) {
        e.source = entry_source::nestopia;
        e.crc32 = sums.crc32;
    });
    // Copied from the NTSC entry, so source and checksum are the same and the region is the one
    // thing that differs.
    cartridge_entry pal = changed(ntsc, [](auto& e) { e.timing = cpu_ppu_timing::pal; });
    cartridge_database database;
    // NTSC is listed twice, yet the conflict below names each region once: repeated values are
    // folded together, and the majority does not win.
    database.add({.entries = {ntsc, pal, ntsc}});
    const auto match = find_match(database, decoded(rom), sums);
    ASSERT_TRUE(match);
    // The header says PAL and one entry agrees, but with the region left open there is nothing to
    // compare it with, so no difference is listed either.
    EXPECT_FALSE(match->entry.timing);
    EXPECT_TRUE(match->differences.empty());
    ASSERT_EQ(match->conflicts.size(), 1u);
    EXPECT_EQ(conflict_text(match->conflicts[0]),
              "region: Nestopia database NTSC, Nestopia database PAL");
}

// An empty board or title leaves out its whole line instead of showing an empty one. Every line
// ends with \r\n, including the last.
TEST(HeaderComparison, SummarySaysAgreesFirstAndNamesBoardAndTitle)
{
    const struct {
        const char* name;
        std::string board;
        std::string title;
        std::string expected;
    } cases[] = {
        {"title", "", "Some Game (USA)", "Database: agrees\r\nTitle: Some Game (USA)\r\n"},
        {"board", "NES-TLROM", "", "Database: agrees\r\nBoard: NES-TLROM\r\n"},
        {"nameless", "", "", "Database: agrees\r\n"},
    };
    for (const auto& c : cases) {
        cartridge_entry entry = tlrom_entry();
        entry.board = c.board;
        entry.title = c.title;
        EXPECT_EQ(database_summary_text({entry, {}, {}}), c.expected) << c.name;
    }
    // The values of a difference are in the order field, header, database. A single one also
    // checks the singular "1 difference".
    database_match one{tlrom_entry(), {{"mapper", "1", "4"}}, {}};
    EXPECT_EQ(database_summary_text(one),
              "Database: 1 difference\r\nmapper: header 1, database 4\r\n");
}

} // namespace
} // namespace zeziver
