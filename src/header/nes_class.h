// The decoded header of one file: iNES, archaic iNES or NES 2.0.
#pragma once

#include "header/header_layout.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace zeziver {

inline constexpr int header_size = layout::header_size;
inline constexpr int trainer_size = layout::trainer_size;
inline constexpr int prg_unit_kb = layout::prg_unit / 1024;
inline constexpr int chr_unit_kb = layout::chr_unit / 1024;

// The 16 header bytes exactly as a file holds them.
using header_bytes = std::array<std::uint8_t, layout::header_size>;

// The bytes as a byte string, for writing and for hex text.
inline std::string byte_string(const header_bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// The first 16 bytes of a byte string, zero where it is shorter.
inline header_bytes header_bytes_of(std::string_view text)
{
    header_bytes bytes{};
    for (std::size_t i = 0; i < bytes.size() && i < text.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(text[i]);
    return bytes;
}

// Byte 6 bit 0.
enum class mirroring_type { horizontal, vertical };

// The size of a file whose header was decoded without it: any size claim is believed.
inline constexpr std::int64_t unknown_file_size = std::numeric_limits<std::int64_t>::max();

enum class header_format {
    ines,    // bytes 7-15 read as iNES 1.0
    archaic, // not NES 2.0 and bytes 12-15 hold data: byte 7 is not read
    nes2,    // byte 7 marks NES 2.0 and the sizes fit the file, or it is cut short inside its
             // last ROM block and bytes 12-15 use no bit NES 2.0 leaves unused
};

// NES 2.0 byte 7 bits 0-1.
enum class console_type { nes_famicom = 0, vs_system = 1, playchoice = 2, extended = 3 };
// NES 2.0 byte 12 bits 0-1.
enum class cpu_ppu_timing { ntsc = 0, pal = 1, multiple = 2, dendy = 3 };

// The fields only NES 2.0 carries; zero for the other formats.
struct nes2_info {
    int submapper = 0;       // byte 8 bits 4-7
    int prg_ram_bytes = 0;   // byte 10 bits 0-3: 64 << n, 0 none
    int prg_nvram_bytes = 0; // byte 10 bits 4-7
    int chr_ram_bytes = 0;   // byte 11 bits 0-3
    int chr_nvram_bytes = 0; // byte 11 bits 4-7
    console_type console = console_type::nes_famicom;
    int vs_ppu_type = 0;           // byte 13 bits 0-3 of a VS System
    int vs_hardware_type = 0;      // byte 13 bits 4-7 of a VS System
    int extended_console_type = 0; // byte 13 bits 0-3 of an extended console
    cpu_ppu_timing timing = cpu_ppu_timing::ntsc;
    int misc_roms = 0;        // byte 14 bits 0-1
    int expansion_device = 0; // byte 15 bits 0-5

    bool operator==(const nes2_info&) const = default;
};

struct NES_class {
    int prg_kb = 0; // PRG ROM in KB (NES 2.0: rounded up, at most INT_MAX)
    int chr_kb = 0; // CHR ROM in KB; 0 means CHR RAM
    int ram_kb = 0; // iNES: byte 8 x 8, 0 in a dirty header; NES 2.0: PRG RAM+NVRAM
    int mapper = 0; // iNES: byte 7 high nibble | byte 6 high nibble; NES 2.0: 12 bits
    mirroring_type mirroring = mirroring_type::horizontal;
    bool battery = false;      // byte 6 bit 1
    bool trainer = false;      // byte 6 bit 2: 512-byte trainer present
    bool four_screen = false;  // byte 6 bit 3
    bool vs_unisystem = false; // byte 7 bit 0 (NES 2.0: console type VS System)
    bool ntsc = false;         // byte 9 bit 0 clear; always true in a dirty header
    bool dirty = false;        // iNES: byte 7 bits 1-3, byte 9 bits 1-7 or bytes 10-15 hold data
    // The 16 bytes exactly as read; none where no header was read.
    std::optional<header_bytes> raw_header;
    header_format format = header_format::ines;
    // The exact ROM sizes in bytes; NES 2.0 sizes need not be whole KB.
    std::int64_t prg_bytes = 0;
    std::int64_t chr_bytes = 0;
    nes2_info nes2 = {};
    bool playchoice = false; // byte 7 bit 1 (NES 2.0: console type PlayChoice-10)
    // The length of the file the header was read from.
    std::int64_t file_size = unknown_file_size;

    bool operator==(const NES_class&) const = default;
};

// The bytes as read as a byte string; empty where no header was read.
inline std::string raw_header_string(const NES_class& info)
{
    return info.raw_header ? byte_string(*info.raw_header) : std::string();
}

// Whether the header gives any PRG data: a ROM without it can neither be split nor take a
// multigame slot.
inline bool has_prg_data(const NES_class& info)
{
    return info.prg_bytes > 0;
}

// The two texts of NES_class::mirroring, as the summary and the editor show them.
inline constexpr const char* vertical_text = "Vertical";
inline constexpr const char* horizontal_text = "Horizontal";

inline const char* mirroring_text(mirroring_type mirroring)
{
    return mirroring == mirroring_type::vertical ? vertical_text : horizontal_text;
}

inline bool has_vertical_mirroring(const NES_class& info)
{
    return info.mirroring == mirroring_type::vertical;
}

// Offset of the PRG data in the file.
inline int prg_offset(const NES_class& info)
{
    return header_size + (info.trainer ? trainer_size : 0);
}

} // namespace zeziver
