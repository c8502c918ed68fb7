/*
 * Checks the step from a database entry to the 16 header bytes that describe it. fits_ines tells
 * whether the older format can state all that an entry says, fix_keeps_ines turns that into a
 * choice for a given header, and entry_header_bytes writes the result or throws a refusal. The
 * results are decoded again and compared with the entry, so header and entry are held against each
 * other through the same decoder that reads files. Most cases start from the sxrom() entry and
 * change what they are about.
 */
#include "database/entry_header.h"
#include "database/header_comparison.h"
#include "header/ines_header.h"
#include "platform/refusal.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

namespace zeziver {
namespace {

using namespace testing;

// The baseline is chosen to fit iNES exactly: mapper below 256, PRG of 16 whole units, one block
// of 8 KB battery RAM, 8 KB of CHR RAM and a PAL region. Submapper, mirroring and the expansion
// device are not set and so stay open.
cartridge_entry sxrom()
{
    return {.mapper = 1,
            .prg_bytes = 256 * 1024,
            .chr_bytes = 0,
            .prg_nvram_bytes = 8192,
            .chr_ram_bytes = 8192,
            .battery = true,
            .timing = cpu_ppu_timing::pal,
            .console = console_type::nes_famicom};
}

// Each case changes the baseline in one respect, so a wrong answer points at one rule. iNES has a
// single PRG RAM size and one battery bit, so 8 KB of RAM beside 8 KB of NVRAM does not fit,
// though either alone would. Submapper 0 and the standard controllers fit because they add nothing
// to what an iNES header implies.
TEST(EntryHeader, FitsInesOnlyWhenAnInesHeaderSaysEverything)
{
    const struct {
        const char* name;
        cartridge_entry entry;
        bool fits;
    } cases[] = {
        {"plain", sxrom(), true},
        {"mapper above 255", changed(sxrom(), [](auto& e) { e.mapper = 256; }), false},
        {"submapper", changed(sxrom(), [](auto& e) { e.submapper = 5; }), false},
        {"submapper 0", changed(sxrom(), [](auto& e) { e.submapper = 0; }), true},
        {"PRG not whole 16 KB", changed(sxrom(), [](auto& e) { e.prg_bytes = 24 * 1024; }), false},
        {"RAM not whole 8 KB", changed(sxrom(), [](auto& e) { e.prg_nvram_bytes = 1024; }), false},
        {"RAM and NVRAM", changed(sxrom(), [](auto& e) { e.prg_ram_bytes = 8192; }), false},
        {"CHR RAM beyond 8 KB", changed(sxrom(), [](auto& e) { e.chr_ram_bytes = 32 * 1024; }),
         false},
        {"CHR NVRAM", changed(sxrom(), [](auto& e) { e.chr_nvram_bytes = 8192; }), false},
        {"Dendy", changed(sxrom(), [](auto& e) { e.timing = cpu_ppu_timing::dendy; }), false},
        {"PlayChoice", changed(sxrom(), [](auto& e) { e.console = console_type::playchoice; }),
         false},
        {"VS without its PPU",
         changed(sxrom(), [](auto& e) { e.console = console_type::vs_system; }), true},
        {"VS with its PPU",
         changed(sxrom(),
                 [](auto& e) {
                     e.console = console_type::vs_system;
                     // Type 0 is a real value here: it is enough that the entry names a PPU.
                     // Without this line the same VS entry fits iNES.
                     e.vs_ppu_type = 0;
                 }),
         false},
        {"standard controllers", changed(sxrom(), [](auto& e) { e.expansion_device = 1; }), true},
        {"other expansion device", changed(sxrom(), [](auto& e) { e.expansion_device = 5; }),
         false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fits_ines(c.entry), c.fits) << c.name;
}

TEST(EntryHeader, BuildsAHeaderThatAgreesAndReadsTheSameData)
{
    // The text fills bytes 7 to 15, so this header is dirty. Its 128 KB of PRG and 128 KB of CHR
    // add up to the 256 KB that sxrom() describes as PRG alone.
    const std::string dirty_ines = make_header(
        {.prg_kb = 128, .chr_kb = 128, .trainer = true, .text_from_byte7 = "DiskDude!"});
    // The trainer and the miscellaneous ROM are things that an entry has no say in, and they must
    // come through the fix unchanged.
    const std::string nes2 =
        make_header({.prg_kb = 256, .trainer = true, .mapper = 300, .nes2 = true, .misc_roms = 1});
    const struct {
        const char* name;
        std::string header;
        cartridge_entry entry;
        header_format written;
    } cases[] = {
        {"iNES stays iNES", dirty_ines, sxrom(), header_format::ines},
        {"iNES becomes NES 2.0 for an entry iNES cannot hold", dirty_ines,
         changed(sxrom(), [](auto& e) { e.submapper = 5; }), header_format::nes2},
        {"NES 2.0 stays NES 2.0", nes2, sxrom(), header_format::nes2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const NES_class before = decode_ines_header(c.header);
        const std::string bytes =
            entry_header_bytes(before, c.entry, fix_keeps_ines(before, c.entry));
        // Stops here on a wrong length, before the bytes are taken apart.
        ASSERT_EQ(bytes.size(), 16u);
        EXPECT_EQ(bytes.substr(0, 4), "NES\x1a");
        const NES_class after = decode_ines_header(bytes);
        EXPECT_EQ(after.format, c.written);
        // The comparison used for showing differences must find none after the fix, which ties the
        // writer and compare_header together.
        EXPECT_TRUE(compare_header(after, c.entry).empty());
        EXPECT_TRUE(after.trainer);
        // Only the sum has to stay the same. In the iNES cases the border moves from 128 + 128 KB
        // to 256 + 0 KB, while the data behind the header is not touched.
        EXPECT_EQ(after.prg_bytes + after.chr_bytes, before.prg_bytes + before.chr_bytes);
        EXPECT_EQ(after.nes2.misc_roms, before.nes2.misc_roms);
    }
}

// A submapper belongs to its mapper: 1000.11 fixed to mapper 233 is 233.0, not 233.11.
TEST(EntryHeader, ANewMapperDropsTheSubmapperTheEntryDoesNotGive)
{
    const NES_class header = decode_ines_header(
        make_header({.prg_kb = 256, .mapper = 1000, .nes2 = true, .submapper = 11}));
    const struct {
        const char* name;
        cartridge_entry entry;
        // Expected after the fix: 0 when only the mapper changes, the entry's own 2 when it gives
        // one, and the header's 11 when the mapper stays 1000 or the entry leaves it open.
        int submapper;
    } cases[] = {
        {"new mapper", changed(sxrom(), [](auto& e) { e.mapper = 233; }), 0},
        {"new mapper and its submapper",
         changed(sxrom(),
                 [](auto& e) {
                     e.mapper = 233;
                     e.submapper = 2;
                 }),
         2},
        {"same mapper", changed(sxrom(), [](auto& e) { e.mapper = 1000; }), 11},
        {"mapper left open", changed(sxrom(), [](auto& e) { e.mapper.reset(); }), 11},
    };
    for (const auto& c : cases) {
        // Passing false asks for NES 2.0, the format that has a place for a submapper.
        const NES_class after = decode_ines_header(entry_header_bytes(header, c.entry, false));
        EXPECT_EQ(after.nes2.submapper, c.submapper) << c.name;
    }
}

TEST(EntryHeader, RefusesAnEntryWhoseSizesDoNotAddUpToTheData)
{
    // The header gives PRG as 128 KB, while sxrom() wants 256 KB and has no CHR ROM to make up the
    // difference. No new split of the same data can satisfy that, so the call throws instead of
    // writing a header.
    const NES_class header = decode_ines_header(make_header({.prg_kb = 128}));
    EXPECT_THROW(entry_header_bytes(header, sxrom(), true), refusal);
}

} // namespace
} // namespace zeziver
