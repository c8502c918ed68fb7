// The 16-byte header of iNES and NES 2.0 files: where each field lies, its mask and its unit.
// The reader, the editor's rebuild, the cleaner and the tests' ROM builder all take the
// layout from here.
#pragma once

#include <cstdint>
#include <string_view>

namespace zeziver::layout {

// File layout: header, optional trainer, PRG ROM, CHR ROM (NES 2.0: then misc ROMs).
inline constexpr int header_size = 16;
inline constexpr int trainer_size = 512;
inline constexpr int prg_unit = 16 * 1024;     // bytes 4 and 9 count PRG ROM in 16 KB units
inline constexpr int chr_unit = 8 * 1024;      // bytes 5 and 9 count CHR ROM in 8 KB units
inline constexpr int ines_ram_unit = 8 * 1024; // iNES byte 8 counts PRG RAM in 8 KB units

// Bytes 0-3: the signature "NES" 1Ah; the reader accepts any four bytes.
inline constexpr int signature_offset = 0;
inline constexpr int signature_size = 4;
inline constexpr std::string_view standard_signature{"NES\x1a", signature_size};

// Byte 4: PRG ROM size, low 8 bits (iNES: all of it).
inline constexpr int prg_size_offset = 4;
// Byte 5: CHR ROM size, low 8 bits (iNES: all of it); 0 means CHR RAM.
inline constexpr int chr_size_offset = 5;

// Byte 6: flags shared by both formats.
inline constexpr int flags6_offset = 6;
inline constexpr std::uint8_t vertical_mirroring_bit = 0x01; // bit 0: 1 vertical, 0 horizontal
inline constexpr std::uint8_t battery_bit = 0x02;            // bit 1: battery-backed RAM
inline constexpr std::uint8_t trainer_bit = 0x04;            // bit 2: 512-byte trainer present
inline constexpr std::uint8_t four_screen_bit = 0x08;        // bit 3: four-screen VRAM
inline constexpr std::uint8_t mapper_low_mask = 0xF0;        // bits 4-7: mapper bits 0-3
inline constexpr int mapper_low_shift = 4;

// Byte 7: console flags, format mark, mapper bits 4-7.
inline constexpr int flags7_offset = 7;
inline constexpr std::uint8_t vs_unisystem_bit = 0x01;  // bit 0: VS Unisystem (iNES)
inline constexpr std::uint8_t playchoice_bit = 0x02;    // bit 1: PlayChoice-10 (iNES)
inline constexpr std::uint8_t console_type_mask = 0x03; // bits 0-1: console type (NES 2.0)
inline constexpr std::uint8_t format_mask = 0x0C;       // bits 2-3: 10b marks NES 2.0
inline constexpr std::uint8_t nes2_mark = 0x08;
inline constexpr std::uint8_t ines_unread_mask = 0x0C;   // bits iNES leaves undecoded: dirty
inline constexpr std::uint8_t mapper_middle_mask = 0xF0; // bits 4-7: mapper bits 4-7

// Byte 8. iNES: PRG RAM in 8 KB units. NES 2.0: mapper bits 8-11 and the submapper.
inline constexpr int byte8_offset = 8;
inline constexpr std::uint8_t mapper_high_mask = 0x0F; // NES 2.0 bits 0-3: mapper bits 8-11
inline constexpr int mapper_high_shift = 8;
inline constexpr int submapper_shift = 4; // NES 2.0 bits 4-7: submapper

// Byte 9. iNES: bit 0 TV system (1 PAL), the rest undecoded. NES 2.0: size MSB nibbles.
inline constexpr int byte9_offset = 9;
inline constexpr std::uint8_t pal_bit = 0x01;
inline constexpr std::uint8_t ines_byte9_unread_mask = 0xFE;
inline constexpr std::uint8_t prg_size_msb_mask = 0x0F; // bits 0-3: PRG size bits 8-11
inline constexpr int chr_size_msb_shift = 4;            // bits 4-7: CHR size bits 8-11
// An MSB nibble of Fh switches the size to its exponent form: the low byte holds
// EEEEEEMM and the size is 2^E x (MM x 2 + 1) bytes.
inline constexpr int exponent_form_msb = 0x0F;
inline constexpr int exponent_shift = 2;
inline constexpr std::uint8_t multiplier_mask = 0x03;

// Bytes 10 and 11 (NES 2.0): RAM sizes as shift counts, 64 << n bytes, 0 for none.
// Byte 10: bits 0-3 PRG RAM, bits 4-7 PRG NVRAM. Byte 11: the same for CHR RAM and NVRAM.
inline constexpr int prg_ram_offset = 10;
inline constexpr int chr_ram_offset = 11;
inline constexpr std::uint8_t volatile_shift_mask = 0x0F;
inline constexpr int nonvolatile_shift = 4;
inline constexpr int ram_shift_base = 64;

// Byte 12 (NES 2.0): bits 0-1 CPU/PPU timing.
inline constexpr int timing_offset = 12;
inline constexpr std::uint8_t timing_mask = 0x03;

// Byte 13 (NES 2.0): VS System: bits 0-3 PPU type, bits 4-7 hardware type; extended console:
// bits 0-3 its type.
inline constexpr int console_detail_offset = 13;
inline constexpr std::uint8_t vs_ppu_mask = 0x0F;
inline constexpr int vs_hardware_shift = 4;
inline constexpr std::uint8_t extended_console_mask = 0x0F;

// Byte 14 (NES 2.0): bits 0-1 number of miscellaneous ROMs.
inline constexpr int misc_roms_offset = 14;
inline constexpr std::uint8_t misc_roms_mask = 0x03;

// Byte 15 (NES 2.0): bits 0-5 default expansion device.
inline constexpr int expansion_offset = 15;
inline constexpr std::uint8_t expansion_mask = 0x3F;

// Bytes 10-15 are undecoded in iNES; bytes 12-15 holding anything mark an archaic header
// (text such as "DiskDude!" written by old tools) unless it is NES 2.0.
inline constexpr int ines_unread_first = 10;
inline constexpr int archaic_first = 12;

static_assert(header_size == 16 && expansion_offset == header_size - 1);
static_assert(standard_signature.size() == signature_size);
static_assert(signature_offset + signature_size == prg_size_offset);
static_assert((nes2_mark & format_mask) == nes2_mark);
static_assert((ines_unread_mask & (vs_unisystem_bit | playchoice_bit)) == 0);
static_assert((mapper_low_mask >> mapper_low_shift) == 0x0F);
static_assert(ram_shift_base << 15 == 2 * 1024 * 1024);
static_assert(prg_unit == 2 * chr_unit && chr_unit == ines_ram_unit);

// Byte 6 as every format writes it: the mapper's low four bits over the four flags.
constexpr std::uint8_t flags6_byte(int mapper, bool vertical, bool battery, bool trainer,
                                   bool four_screen)
{
    return static_cast<std::uint8_t>((mapper & 0x0F) << mapper_low_shift |
                                     (four_screen ? four_screen_bit : 0) |
                                     (trainer ? trainer_bit : 0) | (battery ? battery_bit : 0) |
                                     (vertical ? vertical_mirroring_bit : 0));
}

} // namespace zeziver::layout
