// ROM images and headers built in tests, iNES, archaic or NES 2.0, from the declared layout;
// every data region's bytes tell where they came from.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace zeziver::testing {

struct rom_options {
    // Sizes in whole units of the unit form: PRG 16 KB, CHR 8 KB (NES 2.0: up to EFFh units).
    int prg_kb = 0;
    int chr_kb = 0;
    bool trainer = false;
    int mapper = 0; // iNES: 8 bits, NES 2.0: 12 bits
    bool vertical = false;
    bool battery = false;
    bool four_screen = false;
    bool vs_unisystem = false; // iNES byte 7 bit 0
    bool playchoice = false;   // iNES byte 7 bit 1
    int ines_ram_kb = 0;       // iNES byte 8 in 8 KB units
    bool pal = false;          // iNES byte 9 bit 0
    // Written over bytes 7 and on, as old tools wrote their names ("DiskDude!").
    std::string text_from_byte7 = {};

    bool nes2 = false;
    int submapper = 0;
    // The exponent form 2^E x (2 MM + 1) bytes instead of the unit form, when E >= 0.
    int prg_exponent = -1;
    int prg_multiplier = 0;
    int chr_exponent = -1;
    int chr_multiplier = 0;
    int prg_ram_shift = 0;
    int prg_nvram_shift = 0;
    int chr_ram_shift = 0;
    int chr_nvram_shift = 0;
    int console = 0;        // byte 7 bits 0-1
    int console_detail = 0; // byte 13
    int timing = 0;         // byte 12
    int misc_roms = 0;
    int expansion_device = 0;

    int seed = 0; // tells the data of one test game from another's
};

enum class rom_part { trainer, prg, chr };

// The 16 header bytes.
std::string make_header(const rom_options& options);
// Header, trainer when flagged, PRG and CHR data of the sizes the header gives.
std::string make_rom(const rom_options& options);
inline std::string make_rom(int prg_kb, int chr_kb, bool trainer = false)
{
    return make_rom({.prg_kb = prg_kb, .chr_kb = chr_kb, .trainer = trainer});
}
// One region of the ROM as make_rom writes it.
std::string rom_data(const rom_options& options, rom_part part);
// bytes of the pattern that make_rom writes for the part of a game with this seed.
std::string part_data(std::int64_t bytes, rom_part part, int seed);
// Trainer (when flagged), PRG and CHR data: everything make_rom puts behind the header.
std::string rom_body(const rom_options& options);
// Data that differs at every offset of a block, so a moved or overwritten byte shows.
std::string patterned(std::size_t size, int seed);

// A string of the given byte values.
inline std::string bytes(std::initializer_list<int> values)
{
    std::string result;
    for (const int value : values)
        result += static_cast<char>(value);
    return result;
}

// A clean header: 32 KB PRG, 8 KB CHR, vertical mirroring, mapper 0.
inline const std::string standard_header =
    make_header({.prg_kb = 32, .chr_kb = 8, .vertical = true});
// The header of a mapper 0 game whose bytes 7-15 an old tool overwrote with "DiskDude!".
inline const std::string diskdude_header =
    make_header({.prg_kb = 128, .chr_kb = 128, .vertical = true, .text_from_byte7 = "DiskDude!"});

} // namespace zeziver::testing
