// What a cartridge database says of one game's cartridge.
#pragma once

#include "header/nes_class.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zeziver {

// Which database an entry comes from; the NES 2.0 header database states more of each game.
enum class entry_source { nes20db, nestopia };

// How the nametables are wired when the board fixes it.
enum class board_mirroring { horizontal, vertical, four_screen };

struct cartridge_entry {
    // Keys: the checksums of the PRG and CHR data together, as rom_checksums writes them.
    std::string crc32 = {}; // 8 upper-case hex digits
    std::string sha1 = {};  // 40 lower-case hex digits; empty when the entry gives none

    // For the user to read: the title (NES 2.0 database) and the board and its chips
    // (Nestopia database); empty where the database has none.
    std::string title = {};
    std::string board = {};
    std::vector<std::string> chips = {};

    std::optional<int> mapper = {};    // 0 to 4095
    std::optional<int> submapper = {}; // 0 to 15, NES 2.0 database only
    std::int64_t prg_bytes = 0;
    std::int64_t chr_bytes = 0;
    // RAM on the board in bytes; NVRAM is the battery-backed part.
    std::int64_t prg_ram_bytes = 0;
    std::int64_t prg_nvram_bytes = 0;
    // None: the database leaves it open (a board's usual 8 KB without CHR ROM).
    std::optional<std::int64_t> chr_ram_bytes = 0;
    std::int64_t chr_nvram_bytes = 0;
    bool battery = false;
    std::optional<board_mirroring> mirroring = {}; // none: the mapper switches it
    std::optional<cpu_ppu_timing> timing = {};
    std::optional<console_type> console = {};
    // NES 2.0 byte 13 of a VS System, byte 15; NES 2.0 database only.
    std::optional<int> vs_ppu_type = {};
    std::optional<int> vs_hardware_type = {};
    std::optional<int> expansion_device = {};
    entry_source source = entry_source::nes20db;
};

// Largest values an entry may hold; anything beyond is left out as unreadable.
inline constexpr int entry_mapper_limit = 4095;
inline constexpr int entry_submapper_limit = 15;
inline constexpr std::int64_t entry_rom_limit = std::int64_t{1} << 32;
inline constexpr std::int64_t entry_ram_limit = std::int64_t{2} * 1024 * 1024;

} // namespace zeziver
