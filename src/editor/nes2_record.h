// The header editor's NES 2.0 mode: its fields, the rebuild of all 16 bytes, and the
// conversions between iNES and NES 2.0.
#pragma once

#include "editor/header_fields.h"
#include "header/nes_class.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zeziver {

inline constexpr int nes2_mapper_limit = 0xFFF;
inline constexpr int submapper_limit = 0xF;

struct nes2_fields {
    std::string signature; // up to 4 characters; missing ones become zero bytes
    int mapper = 0;        // 0 to 4095
    std::int64_t prg_bytes = 0;
    std::int64_t chr_bytes = 0;
    bool vertical = false;
    bool battery = false;
    bool trainer = false;
    bool four_screen = false;
    // Submapper, RAM sizes in bytes (rounded up to 64 << n when written), console, timing,
    // misc ROMs and expansion device.
    nes2_info nes2 = {};

    bool operator==(const nes2_fields&) const = default;
};

// The fields of a decoded header: a NES 2.0 header's own, or an iNES header's values carried
// over (mapper, sizes, byte 6 flags, VS or PlayChoice, PRG RAM from byte 8 as NVRAM when the
// battery flag is set, the region of byte 9).
nes2_fields nes2_fields_of(const NES_class& info);

// The 16 bytes of a NES 2.0 header built from the fields over reference (the bytes as read):
// a size whose value did not change keeps its form and bits no field holds keep their value.
// Throws std::invalid_argument for a ROM size neither NES 2.0 form can hold.
std::string nes2_header_bytes(const nes2_fields& fields, const std::string& reference);

// The iNES fields nearest to the NES 2.0 ones, and what an iNES header cannot hold of them,
// one entry per lost value, for the question asked before converting.
header_fields ines_fields_of(const nes2_fields& fields);
std::vector<std::string> lost_in_ines(const nes2_fields& fields);

} // namespace zeziver
