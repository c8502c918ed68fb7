// Headers as a cartridge database writes them: iNES with every flag, PlayChoice-10, VS,
// trainers, a ripper's tag, and NES 2.0 with exponent sizes, mappers above 255, submappers,
// RAM sizes and console types. The editor must leave each one byte for byte as it is.
#pragma once

#include "support/rom_image.h"

#include <vector>

namespace zeziver::testing {

// One table row: a label for the case and the options from which make_header produces the sixteen
// bytes.
struct database_like_header {
    const char* name;
    rom_options rom;
};

// The initializers name only what a case needs; the rest keeps the defaults of rom_options, so a
// case without .nes2 is an iNES header. Designated initializers must follow the declaration order
// of rom_options, which matters when a field is added or moved.
inline std::vector<database_like_header> database_like_headers()
{
    // Several values are spread over more than one byte. Mapper 300 is 0x12C: C goes to byte 6, 2
    // to byte 7 and 1 to byte 8, beside submapper 5. Mapper 4095 with submapper 15 sets every bit
    // of byte 8. In the exponent case PRG is 2^9 x 3 = 1536 bytes and CHR is 2^10 x 1 = 1024
    // bytes, neither a whole number of units. The nine characters of "DiskDude!" reach from byte 7
    // to the header's last byte.
    return {
        {"iNES mapper 4 with battery",
         {.prg_kb = 128, .chr_kb = 128, .mapper = 4, .battery = true}},
        {"iNES mapper 65 vertical", {.prg_kb = 256, .chr_kb = 256, .mapper = 65, .vertical = true}},
        {"iNES trainer", {.prg_kb = 32, .chr_kb = 8, .trainer = true, .mapper = 1}},
        {"iNES four-screen", {.prg_kb = 64, .mapper = 206, .four_screen = true}},
        {"iNES VS", {.prg_kb = 32, .chr_kb = 16, .mapper = 99, .vs_unisystem = true}},
        {"iNES PlayChoice-10 with 8 KB RAM",
         {.prg_kb = 128, .chr_kb = 128, .mapper = 1, .playchoice = true, .ines_ram_kb = 8}},
        {"iNES PAL with RAM", {.prg_kb = 256, .mapper = 2, .ines_ram_kb = 16, .pal = true}},
        {"iNES DiskDude!",
         {.prg_kb = 128, .chr_kb = 128, .vertical = true, .text_from_byte7 = "DiskDude!"}},
        {"NES 2.0 mapper 300 submapper 5",
         {.prg_kb = 64, .chr_kb = 32, .mapper = 300, .nes2 = true, .submapper = 5}},
        {"NES 2.0 mapper 4095",
         {.prg_kb = 16, .mapper = 4095, .nes2 = true, .submapper = 15, .timing = 2}},
        {"NES 2.0 exponent sizes",
         {.mapper = 0,
          .nes2 = true,
          .prg_exponent = 9,
          .prg_multiplier = 1,
          .chr_exponent = 10,
          .chr_multiplier = 0}},
        {"NES 2.0 RAM and NVRAM",
         {.prg_kb = 512,
          .chr_kb = 0,
          .mapper = 5,
          .battery = true,
          .nes2 = true,
          .prg_ram_shift = 7,
          .prg_nvram_shift = 9,
          .chr_ram_shift = 7,
          .chr_nvram_shift = 1}},
        {"NES 2.0 VS with its PPU and hardware",
         {.prg_kb = 32,
          .chr_kb = 16,
          .mapper = 99,
          .nes2 = true,
          .console = 1,
          .console_detail = 0x35}},
        {"NES 2.0 PlayChoice-10",
         {.prg_kb = 128, .chr_kb = 128, .mapper = 1, .nes2 = true, .console = 2}},
        {"NES 2.0 extended console with trainer",
         {.prg_kb = 32,
          .chr_kb = 8,
          .trainer = true,
          .nes2 = true,
          .console = 3,
          .console_detail = 0x0B,
          .timing = 3}},
        {"NES 2.0 misc ROMs and expansion device",
         {.prg_kb = 256,
          .chr_kb = 8,
          .mapper = 256,
          .four_screen = true,
          .nes2 = true,
          .misc_roms = 2,
          .expansion_device = 0x2A}},
    };
}

} // namespace zeziver::testing
