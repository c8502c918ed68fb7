// The NES 2.0 rebuild and the conversions between iNES and NES 2.0.
#include "editor/header_record.h"
#include "editor/hex_text.h"
#include "editor/integer_text.h"
#include "editor/nes2_record.h"
#include "header/ines_header.h"
#include "platform/io_error.h"
#include "platform/refusal.h"
#include "support/rom_image.h"

#include <gtest/gtest.h>

namespace zeziver {
namespace {

using testing::bytes;
using testing::make_header;

// Decoding and rebuilding must lose nothing, so the original header is passed along for what the
// fields do not carry. That covers unused bits, such as the upper six of byte 12, and the chosen
// notation: 16 KB as 2^14 must not turn into a count of one 16 KB unit.
TEST(Nes2HeaderBytes, RebuildsEveryHeaderItDecodedByteForByte)
{
    const struct {
        const char* name;
        std::string header;
    } cases[] = {
        {"plain", make_header({.prg_kb = 32, .chr_kb = 8, .nes2 = true})},
        {"every field", make_header({.prg_kb = 4352,
                                     .chr_kb = 2048,
                                     .trainer = true,
                                     .mapper = 0xABC,
                                     .vertical = true,
                                     .battery = true,
                                     .four_screen = true,
                                     .nes2 = true,
                                     .submapper = 9,
                                     .prg_ram_shift = 7,
                                     .prg_nvram_shift = 15,
                                     .chr_ram_shift = 1,
                                     .chr_nvram_shift = 5,
                                     .console = 1,
                                     .console_detail = 0x6C,
                                     .timing = 3,
                                     .misc_roms = 3,
                                     .expansion_device = 0x3F})},
        {"extended console",
         make_header({.prg_kb = 16, .nes2 = true, .console = 3, .console_detail = 0x0B})},
        {"16 KB written in exponent form stays so",
         make_header({.nes2 = true, .prg_exponent = 14})},
        {"exponent sizes", make_header({.nes2 = true,
                                        .prg_exponent = 20,
                                        .prg_multiplier = 3,
                                        .chr_exponent = 0,
                                        .chr_multiplier = 1})},
        {"bits no field holds",
         make_header({.prg_kb = 16, .nes2 = true, .console_detail = 0x77}).substr(0, 12) +
             bytes({0xFC, 0x77, 0xFC, 0xC0})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const NES_class record = decode_ines_header(c.header);
        // Stops here if the header was read as iNES, since the rebuild below would then compare
        // fields of the wrong format.
        ASSERT_EQ(record.format, header_format::nes2);
        EXPECT_EQ(bytes_to_hex(nes2_header_bytes(nes2_fields_of(record), c.header)),
                  bytes_to_hex(c.header));
    }
}

// Each row changes one group of fields, and the full 16 bytes are compared, so a value that spills
// into a neighbour's bits shows up. Mapper 268 is 10Ch: Ch goes to the upper half of byte 6, 0 to
// that of byte 7 and 1 to the lower half of byte 8. 4352 KB is 272 units of 16 KB, or 110h, split
// into 10h and 1. 8 KB is 2^13, stored as 13 << 2 = 34h with Fh as the marker in byte 9.
TEST(Nes2HeaderBytes, WritesEachEditedFieldIntoItsBits)
{
    const std::string plain = make_header({.prg_kb = 32, .chr_kb = 8, .nes2 = true});
    const struct {
        const char* name;
        void (*edit)(nes2_fields&);
        std::string hex;
    } cases[] = {
        {"mapper 268 over bytes 6, 7 and 8", [](nes2_fields& f) { f.mapper = 268; },
         "4E 45 53 1A 02 01 C0 08 01 00 00 00 00 00 00 00 "},
        {"submapper", [](nes2_fields& f) { f.nes2.submapper = 5; },
         "4E 45 53 1A 02 01 00 08 50 00 00 00 00 00 00 00 "},
        {"4352 KB PRG takes the MSB nibble", [](nes2_fields& f) { f.prg_bytes = 4352 * 1024; },
         "4E 45 53 1A 10 01 00 08 00 01 00 00 00 00 00 00 "},
        {"8 KB PRG takes the exponent form", [](nes2_fields& f) { f.prg_bytes = 8192; },
         "4E 45 53 1A 34 01 00 08 00 0F 00 00 00 00 00 00 "},
        {"RAM sizes as shift counts",
         [](nes2_fields& f) {
             // Sizes are 64 << n. 8192 gives 7 and 128 gives 1, which share byte 10 as 17h with
             // the battery-backed size in the upper half; 32768 gives 9 in byte 11.
             f.nes2.prg_ram_bytes = 8192;
             f.nes2.prg_nvram_bytes = 128;
             f.nes2.chr_ram_bytes = 32768;
         },
         "4E 45 53 1A 02 01 00 08 00 00 17 09 00 00 00 00 "},
        {"VS System with PPU and hardware",
         [](nes2_fields& f) {
             // The console type goes into the low bits of byte 7, making 09h with the NES 2.0
             // mark. Byte 13 then holds hardware 5 above PPU 3, or 53h.
             f.nes2.console = console_type::vs_system;
             f.nes2.vs_ppu_type = 3;
             f.nes2.vs_hardware_type = 5;
         },
         "4E 45 53 1A 02 01 00 09 00 00 00 00 00 53 00 00 "},
        {"PAL, misc ROMs, expansion device",
         [](nes2_fields& f) {
             f.nes2.timing = cpu_ppu_timing::pal;
             f.nes2.misc_roms = 1;
             f.nes2.expansion_device = 0x2A;
         },
         "4E 45 53 1A 02 01 00 08 00 00 00 00 01 00 01 2A "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Decoded anew for each row, so that one edit cannot leak into the next.
        nes2_fields fields = nes2_fields_of(decode_ines_header(plain));
        c.edit(fields);
        const std::string built = nes2_header_bytes(fields, plain);
        EXPECT_EQ(bytes_to_hex(built), c.hex);
        // The hex check fixes where the bits go; this one checks that the decoder agrees and that
        // the fields not edited kept their values.
        EXPECT_EQ(nes2_fields_of(decode_ines_header(built)), fields) << "reads back as edited";
    }
}

// RAM sizes are adjusted, ROM sizes are not. 100 bytes rise to 128 (shift 1), and 3 MB is held at
// shift 15, hence 01 and F0. 9217 bytes is neither a whole number of 16 KB units nor a power of
// two times 1, 3, 5 or 7, and rounding it would misstate where the ROM data ends. No earlier
// header is given here.
TEST(Nes2HeaderBytes, RoundsRamUpAndRefusesASizeNeitherFormHolds)
{
    nes2_fields fields =
        nes2_fields_of(decode_ines_header(make_header({.prg_kb = 16, .nes2 = true})));
    fields.nes2.prg_ram_bytes = 100;
    fields.nes2.chr_nvram_bytes = 3 * 1024 * 1024; // beyond 64 << 15: the largest
    EXPECT_EQ(bytes_to_hex(nes2_header_bytes(fields, {}).substr(10, 2)), "01 F0 ");
    fields.prg_bytes = 9 * 1024 + 1; // odd part 9217 is more than 7
    EXPECT_THROW(nes2_header_bytes(fields, {}), refusal);
}

// Battery decides where the iNES RAM size goes: with it, 8 KB becomes shift 7 in the upper half of
// byte 10 (70h), without it in the lower half (07h). 24 KB has no shift count, so it rises to 32
// KB (shift 9) and cannot return as 24.
TEST(ConvertToNes2, KeepsEveryInesValue)
{
    const struct {
        const char* name;
        std::string ines;
        std::string nes2_hex;
        bool converts_back; // NES 2.0 -> iNES gives the iNES header again
    } cases[] = {
        {"mapper 65, battery RAM, PAL",
         make_header({.prg_kb = 128,
                      .chr_kb = 64,
                      .mapper = 65,
                      .vertical = true,
                      .battery = true,
                      .ines_ram_kb = 8,
                      .pal = true}),
         "4E 45 53 1A 08 08 13 48 00 00 70 00 01 00 00 00 ", true},
        {"RAM without battery, 24 KB rounds to 32", make_header({.prg_kb = 16, .ines_ram_kb = 24}),
         "4E 45 53 1A 01 00 00 08 00 00 09 00 00 00 00 00 ", false},
        {"VS Unisystem, trainer, four screens",
         make_header({.prg_kb = 32,
                      .chr_kb = 16,
                      .trainer = true,
                      .four_screen = true,
                      .vs_unisystem = true}),
         "4E 45 53 1A 02 02 0C 09 00 00 00 00 00 00 00 00 ", true},
        {"PlayChoice-10", make_header({.prg_kb = 128, .chr_kb = 64, .playchoice = true}),
         "4E 45 53 1A 08 08 00 0A 00 00 00 00 00 00 00 00 ", true},
        {"PlayChoice-10 with its 8 KB RAM",
         make_header({.prg_kb = 128, .chr_kb = 64, .playchoice = true, .ines_ram_kb = 8}),
         "4E 45 53 1A 08 08 00 0A 00 00 07 00 00 00 00 00 ", true},
        // iNES readers take byte 8 = 0 as 8 KB: the saves need their NVRAM.
        {"battery with byte 8 = 0 has 8 KB NVRAM",
         make_header({.prg_kb = 128, .chr_kb = 64, .battery = true}),
         "4E 45 53 1A 08 08 02 08 00 00 70 00 00 00 00 00 ", false},
        {"archaic: the mapper shown and nothing of the text",
         make_header({.prg_kb = 16, .chr_kb = 8, .mapper = 2, .text_from_byte7 = "DiskDude!"}),
         "4E 45 53 1A 01 01 20 08 00 00 00 00 00 00 00 00 ", false},
        {"a NES 2.0 mark in an iNES header is read as iNES",
         bytes({0, 'E', 'S', 0x1A, 2, 1, 0x01, 0x08, 0, 0, 0, 0, 0, 0, 0, 0}),
         "00 45 53 1A 02 01 01 08 00 00 00 00 00 00 00 00 ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string nes2 = converted_to_nes2(c.ines);
        EXPECT_EQ(bytes_to_hex(nes2), c.nes2_hex);
        const std::string back = converted_to_ines(nes2_fields_of(decode_ines_header(nes2)));
        // Compares with the expected flag in both directions, so a row marked false fails if the
        // header does come back identical. The battery row is one of these: byte 8 was 0 and
        // returns as 1.
        EXPECT_EQ(back == c.ines, c.converts_back) << bytes_to_hex(back);
    }
}

// Checks both the bytes written and the list shown to the user. Mapper 268 keeps only its low
// eight bits, 12. 272 PRG units are held at FFh. 2 KB of RAM and 8 KB of NVRAM add up to 10 KB,
// which takes two 8 KB units in byte 8. Dendy is written as PAL. An 8 KB PRG is less than one 16
// KB unit and becomes 0.
TEST(ConvertToInes, RoundTripsAConvertedHeaderAndListsWhatIsLost)
{
    const struct {
        const char* name;
        std::string nes2;
        std::string ines_hex;
        std::vector<std::string> lost;
    } cases[] = {
        {"converted from iNES comes back whole",
         make_header({.prg_kb = 128,
                      .chr_kb = 64,
                      .mapper = 65,
                      .vertical = true,
                      .battery = true,
                      .nes2 = true,
                      .prg_nvram_shift = 7,
                      .timing = 1}),
         "4E 45 53 1A 08 08 13 40 01 01 00 00 00 00 00 00 ",
         {}},
        {"VS System keeps the flag",
         make_header({.prg_kb = 32, .nes2 = true, .console = 1, .console_detail = 0x12}),
         "4E 45 53 1A 02 00 00 01 00 00 00 00 00 00 00 00 ",
         {"VS PPU RP2C04-0001", "VS hardware Unisystem (RBI Baseball)"}},
        {"everything iNES cannot hold",
         make_header({.prg_kb = 4352,
                      .chr_kb = 8,
                      .mapper = 268,
                      .nes2 = true,
                      .submapper = 1,
                      .prg_ram_shift = 5,
                      .prg_nvram_shift = 7,
                      .chr_ram_shift = 7,
                      .chr_nvram_shift = 6,
                      .console = 3,
                      .console_detail = 0x0C,
                      .timing = 3,
                      .misc_roms = 1,
                      .expansion_device = 2}),
         "4E 45 53 1A FF 01 C0 00 02 01 00 00 00 00 00 00 ",
         {"mapper 268 (becomes 12)", "submapper 1", "PRG size 4352 KB", "PRG RAM size 10 KB",
          "PRG NVRAM size 8 KB", "CHR RAM size 8 KB", "CHR NVRAM size 4 KB",
          "console Famicom Network System", "region Dendy", "misc ROM count 1",
          "expansion device 2"}},
        {"exponent sizes and multiple regions",
         make_header({.nes2 = true,
                      .prg_exponent = 13,
                      .chr_exponent = 10,
                      .chr_multiplier = 1,
                      .console = 2,
                      .timing = 2}),
         "4E 45 53 1A 00 00 00 02 00 00 00 00 00 00 00 00 ",
         {"PRG size 8 KB", "CHR size 3 KB", "region Multi"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const nes2_fields fields = nes2_fields_of(decode_ines_header(c.nes2));
        EXPECT_EQ(bytes_to_hex(converted_to_ines(fields)), c.ines_hex);
        // The order matters as well as the content, because the entries are joined in this order
        // for the question put to the user. An empty list means that the conversion loses nothing.
        EXPECT_EQ(lost_in_ines(fields), c.lost);
    }
    EXPECT_EQ(
        ines_conversion_question({"submapper 1", "region Dendy"}),
        "An iNES header cannot hold submapper 1, region Dendy. Convert to iNES all the same?");
}

} // namespace
} // namespace zeziver

namespace zeziver {
namespace {

// Whole kilobytes are shown as a bare number and other sizes as bytes with a "B", so no size is
// rounded on its way through the field. The last row is 7 MB plus one byte, 7340033. An empty
// field reads as 0, and "$10" is hexadecimal, so it means 16 KB.
TEST(Nes2SizeFields, ShowKbOrBytesAndReadBothBack)
{
    const struct {
        std::int64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0"}, {4352 * 1024, "4352"}, {3 * 1024, "3"}, {512, "512B"}, {7 << 20 | 1, "7340033B"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(size_field_text(c.bytes), c.text);
        EXPECT_EQ(size_field_bytes(c.text), c.bytes) << c.text;
    }
    EXPECT_EQ(size_field_bytes(""), 0);
    EXPECT_EQ(size_field_bytes("$10"), 16 * 1024);
    for (const char* bad : {"-1", "12KB", "B", "x"})
        EXPECT_THROW(size_field_bytes(bad), conversion_error) << bad;
}

// Row n stands for 64 << n bytes, except row 0, which means no RAM and not 64 bytes. Row 1 is
// therefore 128 bytes and row 15 is 2 MB. Sizes between two rows go to the larger one, so 100
// bytes selects row 1.
TEST(Nes2RamSizes, SelectorRowsAreShiftCounts)
{
    const struct {
        int shift;
        int bytes;
        const char* text;
    } cases[] = {
        {0, 0, "None"},   {1, 128, "128B"},        {4, 1024, "1KB"},
        {7, 8192, "8KB"}, {15, 2 << 20, "2048KB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ram_bytes_of_shift(c.shift), c.bytes);
        EXPECT_EQ(ram_shift_of(c.bytes), c.shift);
        EXPECT_EQ(ram_size_text(c.shift), c.text);
    }
    EXPECT_EQ(ram_shift_of(100), 1) << "rounds up";
    EXPECT_EQ(ram_shift_of(3 << 20), 15) << "held at the largest";
}

} // namespace
} // namespace zeziver
