// The decoded iNES header of one file.
#pragma once

#include <string>

namespace zeziver {

// iNES layout: 16-byte header, optional 512-byte trainer, PRG ROM in 16 KB units,
// then CHR ROM in 8 KB units.
inline constexpr int header_size = 16;
inline constexpr int trainer_size = 512;
inline constexpr int prg_unit_kb = 16;
inline constexpr int chr_unit_kb = 8;

struct NES_class {
    // Bytes 0-3 with zero shown as "."; for a dirty header followed by " " and bytes 7-15.
    std::string signature;
    int prg_kb = 0;            // byte 4 x 16
    int chr_kb = 0;            // byte 5 x 8; 0 means CHR RAM
    int ram_kb = 0;            // byte 8 x 8; 0 in a dirty header
    int mapper = 0;            // byte 7 high nibble | byte 6 high nibble
    std::string mirroring;     // byte 6 bit 0: "Vertical" or "Horizontal"
    bool battery = false;      // byte 6 bit 1
    bool trainer = false;      // byte 6 bit 2: 512-byte trainer present
    bool four_screen = false;  // byte 6 bit 3
    bool vs_unisystem = false; // byte 7 bit 0
    bool ntsc = false;         // byte 9 bit 0 clear; always true in a dirty header
    bool dirty = false;        // byte 7 bits 1-3, byte 9 bits 1-7 or bytes 10-15 hold data
    // The 16 bytes as read, except that zero bytes among bytes 0-3 read ".".
    std::string raw_header;

    bool operator==(const NES_class&) const = default;
};

// Offset of the PRG data in the file.
inline int prg_offset(const NES_class& info)
{
    return header_size + (info.trainer ? trainer_size : 0);
}

} // namespace zeziver
