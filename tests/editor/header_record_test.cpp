// Rebuilding the header bytes from the fields, and the Full record of them.
#include "editor/header_record.h"
#include "editor/hex_text.h"
#include "support/rom_image.h"

#include <gtest/gtest.h>

namespace zeziver {
namespace {

using testing::diskdude_header;
using testing::standard_header;

// The fields as the editor fills them from the standard header.
header_fields standard_fields()
{
    // Fields not set here keep their defaults. The "unchanged" case expects zeros in the mapper
    // bits, the other flags and the RAM byte, so it depends on those defaults too.
    header_fields f;
    f.signature = "NES\x1a";
    f.prg_kb = 32;
    f.chr_kb = 8;
    f.vertical = true;
    f.ntsc = true;
    return f;
}

// edit is a plain function pointer, so a case's lambda can capture nothing and must take its
// values from constants or literals.
struct build_case {
    const char* name;
    void (*edit)(header_fields&);
    std::string current; // the header bytes before the rebuild
    // False builds bytes 7-9 from the fields and keeps bytes 10-15; true stops at byte 6 and keeps
    // 7-15 from current.
    bool dirty;
    std::string expected;
};

// Every expected string ends in a space, as bytes_to_hex puts one after each byte, the last
// included.
TEST(BuildHeader, BuildsEveryFieldIntoItsBytesAndKeepsTheRest)
{
    const std::string standard = standard_header;
    // Bytes 10-15 set so that keeping them shows.
    const std::string tail = standard_header.substr(0, 10) + "ABCDEF";
    const std::string diskdude = diskdude_header;

    // In the first case 32 KB gives 02 (32 / 16), 8 KB gives 01 (8 / 8), and vertical gives bit 0
    // of byte 6. PRG 100 shows that sizes round down: 100 / 16 is 6.25 and the byte is 06.
    const build_case cases[] = {
        {"unchanged", [](header_fields&) {}, standard, false,
         "4E 45 53 1A 02 01 01 00 00 00 00 00 00 00 00 00 "},
        {"PRG 100 is six 16 KB units", [](header_fields& f) { f.prg_kb = 100; }, standard, false,
         "4E 45 53 1A 06 01 01 00 00 00 00 00 00 00 00 00 "},
        {"CHR 0 is CHR RAM", [](header_fields& f) { f.chr_kb = 0; }, standard, false,
         "4E 45 53 1A 02 00 01 00 00 00 00 00 00 00 00 00 "},
        {"limits fill their bytes",
         [](header_fields& f) {
             // The mapper's low digit goes to the upper half of byte 6 and its high digit to the
             // upper half of byte 7. The largest mapper therefore gives F1, where the 1 is still
             // the vertical bit, and F0.
             f.prg_kb = prg_kb_limit;
             f.chr_kb = chr_kb_limit;
             f.ram_kb = ram_kb_limit;
             f.mapper = mapper_limit;
         },
         standard, false, "4E 45 53 1A FF FF F1 F0 FF 00 00 00 00 00 00 00 "},
        {"mapper 65 splits over bytes 6 and 7", [](header_fields& f) { f.mapper = 65; }, standard,
         false, "4E 45 53 1A 02 01 11 40 00 00 00 00 00 00 00 00 "},
        {"mapper 15 stays in byte 6", [](header_fields& f) { f.mapper = 15; }, standard, false,
         "4E 45 53 1A 02 01 F1 00 00 00 00 00 00 00 00 00 "},
        {"horizontal clears bit 0", [](header_fields& f) { f.vertical = false; }, standard, false,
         "4E 45 53 1A 02 01 00 00 00 00 00 00 00 00 00 00 "},
        {"battery is byte 6 bit 1", [](header_fields& f) { f.battery = true; }, standard, false,
         "4E 45 53 1A 02 01 03 00 00 00 00 00 00 00 00 00 "},
        {"trainer is byte 6 bit 2", [](header_fields& f) { f.trainer = true; }, standard, false,
         "4E 45 53 1A 02 01 05 00 00 00 00 00 00 00 00 00 "},
        {"four-screen is byte 6 bit 3", [](header_fields& f) { f.four_screen = true; }, standard,
         false, "4E 45 53 1A 02 01 09 00 00 00 00 00 00 00 00 00 "},
        {"VS is byte 7 bit 0", [](header_fields& f) { f.vs_unisystem = true; }, standard, false,
         "4E 45 53 1A 02 01 01 01 00 00 00 00 00 00 00 00 "},
        {"RAM 16 is two 8 KB units", [](header_fields& f) { f.ram_kb = 16; }, standard, false,
         "4E 45 53 1A 02 01 01 00 02 00 00 00 00 00 00 00 "},
        {"PAL is byte 9 bit 0", [](header_fields& f) { f.ntsc = false; }, standard, false,
         "4E 45 53 1A 02 01 01 00 00 01 00 00 00 00 00 00 "},
        {"every flag at once",
         [](header_fields& f) {
             // Mapper A5h puts its 5 in byte 6 beside vertical, battery, trainer and four-screen
             // (1 + 2 + 4 + 8 = Fh), giving 5F. Its A joins the VS bit in byte 7, giving A1.
             f.battery = f.trainer = f.four_screen = f.vs_unisystem = true;
             f.mapper = 0xA5;
         },
         standard, false, "4E 45 53 1A 02 01 5F A1 00 00 00 00 00 00 00 00 "},
        {"short signature ends in zero bytes", [](header_fields& f) { f.signature = "NE"; },
         standard, false, "4E 45 00 00 02 01 01 00 00 00 00 00 00 00 00 00 "},
        {"empty signature", [](header_fields& f) { f.signature.clear(); }, standard, false,
         "00 00 00 00 02 01 01 00 00 00 00 00 00 00 00 00 "},
        {"a shown zero byte builds as 2Eh", [](header_fields& f) { f.signature = ".ES\x1a"; },
         standard, false, "2E 45 53 1A 02 01 01 00 00 00 00 00 00 00 00 00 "},
        {"a dot over a zero byte keeps the zero", [](header_fields& f) { f.signature = "NES."; },
         std::string("NES\0", 4) + standard_header.substr(4), false,
         "4E 45 53 00 02 01 01 00 00 00 00 00 00 00 00 00 "},
        {"a clean rebuild keeps PlayChoice", [](header_fields& f) { f.battery = true; },
         standard_header.substr(0, 7) + "\x02" + standard_header.substr(8), false,
         "4E 45 53 1A 02 01 03 02 00 00 00 00 00 00 00 00 "},
        {"clean keeps bytes 10-15", [](header_fields& f) { f.ram_kb = 8; }, tail, false,
         "4E 45 53 1A 02 01 01 00 01 00 41 42 43 44 45 46 "},
        {"dirty keeps bytes 7-15 whatever the fields say",
         [](header_fields& f) {
             // None of these edits may show except the mapper's low digit 4, which joins the
             // vertical bit as 41. The sizes still come from the fields: 02 01 replaces the 08 10
             // of the current header.
             f.vs_unisystem = true;
             f.ram_kb = 64;
             f.ntsc = false;
             f.mapper = 0x74; // high digit 7 does not reach byte 7
         },
         diskdude, true, "4E 45 53 1A 02 01 41 44 69 73 6B 44 75 64 65 21 "},
        {"out-of-range numbers still give one byte each",
         [](header_fields& f) {
             // Numbers are clamped, not wrapped: -16 gives 00, 99999 gives FF, and mapper -1
             // leaves only the vertical bit in byte 6. A signature longer than four characters is
             // cut, so XYZ does not spill into the size bytes.
             f.prg_kb = -16;
             f.chr_kb = 99999;
             f.mapper = -1;
             f.signature = "NES\x1aXYZ";
         },
         standard, false, "4E 45 53 1A 00 FF 01 00 00 00 00 00 00 00 00 00 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh fields for each case keep one edit from leaking into the next.
        header_fields fields = standard_fields();
        c.edit(fields);
        EXPECT_EQ(
            bytes_to_hex(byte_string(build_header(fields, header_bytes_of(c.current), c.dirty))),
            c.expected);
    }
}

// Only zero is replaced; other control bytes such as 1Ah and 02h stay as they are. A real dot
// looks the same as a zero, so the text alone cannot give the bytes back. That is why build_header
// looks at the current byte when it meets a dot in the signature.
TEST(FullRecord, ShowsEveryByteAsACharacterAndZeroAsADot)
{
    const struct {
        const char* name;
        // A std::string with an explicit length, where needed, holds zero bytes that a plain
        // literal would end at.
        std::string bytes;
        // The DiskDude! text stands in its own literal because a hex escape takes every hex digit
        // after it: \x01D would be read as one character.
        std::string text;
    } cases[] = {
        {"standard header", standard_header, "NES\x1a\x02\x01\x01........."},
        {"text in bytes 7-15", diskdude_header,
         "NES\x1a\x08\x10\x01"
         "DiskDude!"},
        {"a zero and a dot in the signature", std::string(".E\0\x1a", 4) + std::string(12, '.'),
         ".E.\x1a............"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(full_record(header_bytes_of(c.bytes)), c.text);
    }
}

// Both conditions count: the sixteen bytes alone do not do without a path, nor does a path with a
// default record.
TEST(HasCurrentHeader, OnlyAFileWhoseSixteenBytesWereRead)
{
    NES_class full;
    full.raw_header = header_bytes_of(standard_header);

    EXPECT_TRUE(has_current_header("/roms/game.nes", full));
    EXPECT_FALSE(has_current_header("", full));
    EXPECT_FALSE(has_current_header("/roms/unread.nes", NES_class{}));
}

} // namespace
} // namespace zeziver
