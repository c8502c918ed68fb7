// The format rule and the NES 2.0 fields: headers as today's ROM sets carry them.
#include "header/header_summary.h"
#include "header/ines_header.h"
#include "support/rom_image.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace zeziver {
namespace {

using testing::make_header;
using testing::make_rom;
using testing::rom_options;
using testing::temp_folder;

// The 64-bit type makes the products below 64-bit as well, matching prg_bytes and chr_bytes.
constexpr std::int64_t kib = 1024;

// Goes through a real file because the reader takes a path and compares the header's claims with
// the file's length. The record is returned by value, so the caller needs neither the path nor the
// folder afterwards.
NES_class read_file(const std::string& content)
{
    temp_folder folder;
    const std::string path = folder.write("game.nes", content);
    const NES_class info = read_ines_header(path);
    return info;
}

// The defaults describe a clean NTSC iNES file with mapper 0 and no data. A case names only what
// differs, yet all fields are compared, so a flag set by mistake fails even in a case that does
// not mention it.
struct decoded_fields {
    header_format format = header_format::ines;
    int mapper = 0;
    std::int64_t prg_bytes = 0;
    std::int64_t chr_bytes = 0;
    bool dirty = false;
    bool vs_unisystem = false;
    bool ntsc = true;
    nes2_info nes2 = {};
};

// The file holds the complete content. Cases built with make_rom carry data that fits the header,
// while those built with make_header append their own, too short for the NES 2.0 claim.
struct decode_case {
    const char* name;
    std::string file;
    decoded_fields expected;
};

// Three outcomes are told apart. A NES 2.0 header whose sizes fit the file gives nes2 and is not
// dirty. One whose sizes do not fit is read as iNES and marked dirty. Text from byte 7 on gives
// archaic, also dirty, and then that byte adds nothing to the mapper: mapper 2 under a row of 'a'
// stays 2.
TEST(ReadNes2Header, DecodesEveryFieldAndTheFormat)
{
    // Mapper 268 is 0x10C, so dropping the high bits would give 12. 4352 KB is 272 units of 16 KB,
    // or 0x110, whose low byte alone would give 256 KB. An exponent size is 2^exponent x (2 x
    // multiplier + 1): 2^10 x 3 is 3 KB and 2^12 x 7 is 28 KB. With exponent 63 and multiplier 3
    // the size byte is 0xFF, which read as iNES means 255 units of 16 KB. RAM sizes are 64 <<
    // shift: 1 gives 128 bytes, 7 gives 8 KB and 15 gives 2048 KB.
    const decode_case cases[] = {
        // Each fault once seen in today's ROM sets, then the fields one by one.
        {"NES 2.0 is not dirty",
         make_rom({.prg_kb = 32, .chr_kb = 8, .nes2 = true, .submapper = 1, .prg_nvram_shift = 7}),
         {.format = header_format::nes2,
          .prg_bytes = 32 * kib,
          .chr_bytes = 8 * kib,
          .nes2 = {.submapper = 1, .prg_nvram_bytes = 8 * 1024}}},
        {"mapper 268 is not 12",
         make_rom({.prg_kb = 16, .mapper = 268, .nes2 = true}),
         {.format = header_format::nes2, .mapper = 268, .prg_bytes = 16 * kib}},
        {"PAL NES 2.0 is PAL",
         make_rom({.prg_kb = 16, .nes2 = true, .timing = 1}),
         {.format = header_format::nes2,
          .prg_bytes = 16 * kib,
          .ntsc = false,
          .nes2 = {.timing = cpu_ppu_timing::pal}}},
        {"4096 KB PRG from the size MSB",
         make_rom({.prg_kb = 4096, .nes2 = true}),
         {.format = header_format::nes2, .prg_bytes = 4096 * kib}},
        {"4352 KB PRG is not 256 KB",
         make_rom({.prg_kb = 4352, .chr_kb = 8, .nes2 = true}),
         {.format = header_format::nes2, .prg_bytes = 4352 * kib, .chr_bytes = 8 * kib}},
        {"exponent sizes: 2^13 x 1 PRG, 2^10 x 3 CHR",
         make_rom({.nes2 = true, .prg_exponent = 13, .chr_exponent = 10, .chr_multiplier = 1}),
         {.format = header_format::nes2, .prg_bytes = 8 * kib, .chr_bytes = 3 * kib}},
        {"exponent size 2^12 x 7",
         make_rom({.nes2 = true, .prg_exponent = 12, .prg_multiplier = 3}),
         {.format = header_format::nes2, .prg_bytes = 28 * kib}},
        {"claim larger than the file is iNES",
         make_header({.prg_kb = 32, .chr_kb = 8, .nes2 = true}) + std::string(32 * 1024, 'x'),
         {.prg_bytes = 32 * kib, .chr_bytes = 8 * kib, .dirty = true}},
        {"exponent claim of 2^63 x 7 is iNES",
         make_header({.nes2 = true, .prg_exponent = 63, .prg_multiplier = 3}) + "data",
         {.prg_bytes = 0xFF * 16 * kib, .dirty = true}},
        {"DiskDude over mapper 0 is mapper 0",
         make_rom({.prg_kb = 16, .chr_kb = 8, .text_from_byte7 = "DiskDude!"}),
         {.format = header_format::archaic,
          .prg_bytes = 16 * kib,
          .chr_bytes = 8 * kib,
          .dirty = true}},
        {"archaic text claims no VS and no mapper digit",
         make_rom({.prg_kb = 16, .mapper = 2, .text_from_byte7 = "aaaaaaaaa"}),
         {.format = header_format::archaic, .mapper = 2, .prg_bytes = 16 * kib, .dirty = true}},
        {"clean iNES VS stays VS",
         make_rom({.prg_kb = 16, .mapper = 0x41, .vs_unisystem = true}),
         {.mapper = 0x41, .prg_bytes = 16 * kib, .vs_unisystem = true}},
        {"RAM shifts",
         make_rom({.prg_kb = 16,
                   .nes2 = true,
                   .prg_ram_shift = 1,
                   .prg_nvram_shift = 15,
                   .chr_ram_shift = 7,
                   .chr_nvram_shift = 6}),
         {.format = header_format::nes2,
          .prg_bytes = 16 * kib,
          .nes2 = {.prg_ram_bytes = 128,
                   .prg_nvram_bytes = 2048 * 1024,
                   .chr_ram_bytes = 8192,
                   .chr_nvram_bytes = 4096}}},
        {"VS System with PPU and hardware",
         make_rom({.prg_kb = 16, .nes2 = true, .console = 1, .console_detail = 0x53}),
         {.format = header_format::nes2,
          .prg_bytes = 16 * kib,
          .vs_unisystem = true,
          .nes2 = {.console = console_type::vs_system, .vs_ppu_type = 3, .vs_hardware_type = 5}}},
        {"PlayChoice-10",
         make_rom({.prg_kb = 16, .nes2 = true, .console = 2, .console_detail = 0x53}),
         {.format = header_format::nes2,
          .prg_bytes = 16 * kib,
          .nes2 = {.console = console_type::playchoice}}},
        {"extended console",
         make_rom({.prg_kb = 16, .nes2 = true, .console = 3, .console_detail = 0x3A}),
         {.format = header_format::nes2,
          .prg_bytes = 16 * kib,
          .nes2 = {.console = console_type::extended, .extended_console_type = 0x0A}}},
        {"multiple-region timing",
         make_rom({.prg_kb = 16, .nes2 = true, .timing = 2}),
         {.format = header_format::nes2,
          .prg_bytes = 16 * kib,
          .nes2 = {.timing = cpu_ppu_timing::multiple}}},
        {"Dendy timing",
         make_rom({.prg_kb = 16, .nes2 = true, .timing = 3}),
         {.format = header_format::nes2,
          .prg_bytes = 16 * kib,
          .ntsc = false,
          .nes2 = {.timing = cpu_ppu_timing::dendy}}},
        {"misc ROMs and expansion device",
         make_rom({.prg_kb = 16, .nes2 = true, .misc_roms = 2, .expansion_device = 0x2A}),
         {.format = header_format::nes2,
          .prg_bytes = 16 * kib,
          .nes2 = {.misc_roms = 2, .expansion_device = 0x2A}}},
    };
    // The detail byte is read according to the console. For a VS System 0x53 splits into PPU type
    // 3 and hardware type 5, for PlayChoice the same byte must leave both at zero, and for an
    // extended console only the low digit of 0x3A counts, giving 0x0A.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const NES_class info = read_file(c.file);
        EXPECT_EQ(info.format, c.expected.format);
        EXPECT_EQ(info.mapper, c.expected.mapper);
        EXPECT_EQ(info.prg_bytes, c.expected.prg_bytes);
        EXPECT_EQ(info.chr_bytes, c.expected.chr_bytes);
        // The KB fields are rounded up from the byte counts, so a ROM smaller than 1 KB would
        // count as 1 and not vanish, while 0 bytes stay 0.
        EXPECT_EQ(info.prg_kb, (c.expected.prg_bytes + 1023) / 1024);
        EXPECT_EQ(info.chr_kb, (c.expected.chr_bytes + 1023) / 1024);
        EXPECT_EQ(info.dirty, c.expected.dirty);
        EXPECT_EQ(info.vs_unisystem, c.expected.vs_unisystem);
        EXPECT_EQ(info.ntsc, c.expected.ntsc);
        EXPECT_EQ(info.nes2, c.expected.nes2);
        // The raw bytes must come back exactly as they stand in the file, also for dirty and
        // archaic headers, whatever the decoded fields make of them.
        EXPECT_EQ(raw_header_string(info), c.file.substr(0, 16));
    }
}

// The file is 16 + 512 + 16384 + 8192 = 25104 bytes. Leaving the trainer out of the sum would move
// each limit by 512 bytes.
TEST(ReadNes2Header, ASizeClaimIsCheckedAgainstTheWholeFile)
{
    // Header, trainer, PRG and CHR must all fit, or the file must end inside the CHR: a file
    // cut short. Lacking all of the CHR it is no NES 2.0.
    const std::string rom = make_rom({.prg_kb = 16, .chr_kb = 8, .trainer = true, .nes2 = true});
    EXPECT_EQ(read_file(rom).format, header_format::nes2);
    // One byte short leaves 8191 bytes of CHR, so the file still ends inside the CHR and keeps its
    // format.
    EXPECT_EQ(read_file(rom.substr(0, rom.size() - 1)).format, header_format::nes2);
    // Without the last 8192 bytes the file ends just where the CHR should begin, which is the
    // first length that no longer counts as cut short.
    EXPECT_EQ(read_file(rom.substr(0, rom.size() - 8 * 1024)).format, header_format::ines);
    // Bytes after the CHR do not contradict the claim, since NES 2.0 allows further ROM data
    // there.
    EXPECT_EQ(read_file(rom + "misc").format, header_format::nes2);
}

// The whole text is compared, so the order of the lines and the CR LF endings count too. Lines for
// RAM sizes, misc ROMs and the expansion device appear only when the value is not zero, while
// Submapper is shown even for 0.
TEST(Nes2Summary, SaysNes2AndShowsTheFieldsTersely)
{
    // Exponent 9 gives 2^9 = 512 bytes, which is printed in bytes because it is no whole KB. No
    // CHR ROM is shown as Static RAM, with the RAM size on a line of its own. The detail byte 0x12
    // means PPU type 2 and hardware type 1. 4352 KB is shown as 272 banks of 16 KB.
    const struct {
        const char* name;
        std::string file;
        std::string text;
    } cases[] = {
        {"PAL MMC3 with battery RAM",
         make_rom({.prg_kb = 256,
                   .chr_kb = 128,
                   .mapper = 4,
                   .battery = true,
                   .nes2 = true,
                   .submapper = 1,
                   .prg_nvram_shift = 7,
                   .timing = 1}),
         "HDR: NES\x1a NES 2.0\r\nConsole: NES/Famicom\r\n"
         "Mapper: 4 MMC3 - PRG/8K, VROM/2K/1K, VT, SRAM, IRQ\r\nSubmapper: 1\r\n"
         "Mirroring: Horizontal\r\nPRG: 256Kb (16x16kb)\r\nCHR: 128Kb (16x8kb)\r\n"
         "PRG NVRAM: 8Kb\r\nBattery: YES\r\nTrainer: N/A\r\n4 Scr VRAM: N/A\r\nRegion: PAL\r\n"},
        {"mapper above 255, exponent PRG, CHR RAM, VS, Dendy, extras",
         make_rom({.mapper = 268,
                   .vertical = true,
                   .nes2 = true,
                   .prg_exponent = 9,
                   .prg_ram_shift = 1,
                   .chr_ram_shift = 7,
                   .console = 1,
                   .console_detail = 0x12,
                   .timing = 3,
                   .misc_roms = 1,
                   .expansion_device = 42}),
         "HDR: NES\x1a NES 2.0\r\nConsole: VS System\r\nVS PPU: RP2C04-0001\r\n"
         "VS Hardware: Unisystem (RBI Baseball)\r\nMapper: 268\r\nSubmapper: 0\r\n"
         "Mirroring: Vertical\r\nPRG: 512 bytes\r\nCHR: Static RAM\r\nPRG RAM: 128 bytes\r\n"
         "CHR RAM: 8Kb\r\nBattery: N/A\r\nTrainer: N/A\r\n4 Scr VRAM: N/A\r\nRegion: Dendy\r\n"
         "Misc ROMs: 1\r\nExpansion device: 42\r\n"},
        {"multi-region Famicom Network System, 4352 KB",
         make_rom({.prg_kb = 4352,
                   .chr_kb = 8,
                   .nes2 = true,
                   .console = 3,
                   .console_detail = 0x0C,
                   .timing = 2}),
         "HDR: NES\x1a NES 2.0\r\nConsole: Famicom Network System\r\n"
         "Mapper: 0 NROM - (No Mapper)\r\nSubmapper: 0\r\nMirroring: Horizontal\r\n"
         "PRG: 4352Kb (272x16kb)\r\nCHR: 8Kb (1x8kb)\r\nBattery: N/A\r\nTrainer: N/A\r\n"
         "4 Scr VRAM: N/A\r\nRegion: Multi\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(header_summary_text(read_file(c.file)), c.text) << c.name;
}

} // namespace
} // namespace zeziver
