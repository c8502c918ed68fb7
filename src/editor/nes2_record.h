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

// A ROM size as the NES 2.0 mode's field shows it: KB ("4352"), or bytes and "B" ("512B")
// for a size that is no whole KB.
std::string size_field_text(std::int64_t bytes);
// The bytes of a size field's text in either form; empty reads as 0. Throws conversion_error
// for other text and for a negative size.
std::int64_t size_field_bytes(const std::string& text);

// RAM sizes are 64 << n bytes, n from 1 to 15, or none (n = 0): the smallest n that holds
// bytes, and a selector row's text ("None", "128B", ..., "2048KB").
int ram_shift_of(int bytes);
int ram_bytes_of_shift(int shift);
inline constexpr int ram_shift_count = 16;
std::string ram_size_text(int shift);

// The fields of a decoded header: a NES 2.0 header's own, or an iNES header's values carried
// over (mapper, sizes, byte 6 flags, VS or PlayChoice, PRG RAM from byte 8 as NVRAM when the
// battery flag is set, the region of byte 9).
nes2_fields nes2_fields_of(const NES_class& info);

// The 16 bytes of a NES 2.0 header built from the fields over reference (the bytes as read):
// a size whose value did not change keeps its form and bits no field holds keep their value.
// Throws a refusal for a ROM size neither NES 2.0 form can hold.
std::string nes2_header_bytes(const nes2_fields& fields, const std::string& reference);

// The NES 2.0 header that 16 iNES header bytes (as edited) convert to: the bytes are read as
// iNES whatever byte 7 says, and every iNES value is kept as nes2_fields_of keeps it.
std::string converted_to_nes2(const std::string& ines_bytes);
// The iNES header of the NES 2.0 fields; lost_in_ines names what it cannot hold.
std::string converted_to_ines(const nes2_fields& fields);

// The iNES fields nearest to the NES 2.0 ones, and what an iNES header cannot hold of them,
// one entry per lost value, for the question asked before converting.
header_fields ines_fields_of(const nes2_fields& fields);
std::vector<std::string> lost_in_ines(const nes2_fields& fields);
// The question asked before such a conversion, naming every lost value.
std::string ines_conversion_question(const std::vector<std::string>& lost);

} // namespace zeziver
