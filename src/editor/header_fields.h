// The values the header editor builds a header from, and the rules of its number fields.
#pragma once

#include "header/header_layout.h"
#include "header/nes_class.h"

#include <array>
#include <string>

namespace zeziver {

inline constexpr int ram_unit_kb = layout::ines_ram_unit / 1024; // byte 8 counts 8 KB units

// The largest value of each number field whose header byte still fits in eight bits: the
// byte's 256 values times its unit, less one.
inline constexpr int byte_values = 256;
inline constexpr int prg_kb_limit = byte_values * prg_unit_kb - 1; // byte 4 = PRG KB / 16
inline constexpr int chr_kb_limit = byte_values * chr_unit_kb - 1; // byte 5 = CHR KB / 8
inline constexpr int ram_kb_limit = byte_values * ram_unit_kb - 1; // byte 8 = RAM KB / 8
inline constexpr int mapper_limit = byte_values - 1;               // bytes 6 and 7, high nibbles
static_assert(prg_kb_limit == 4095 && chr_kb_limit == 2047 && ram_kb_limit == 2047);

struct header_fields {
    std::string signature; // up to 4 characters; missing ones become zero bytes
    int prg_kb = 0;
    int chr_kb = 0;
    int ram_kb = 0;
    int mapper = 0;
    bool vertical = false;
    bool battery = false;
    bool trainer = false;
    bool four_screen = false;
    bool vs_unisystem = false;
    bool ntsc = false;
};

// A number field's value. A negative number is refused like any other text that is not a
// size, so that every header byte stays two hex digits.
int field_number(const std::string& text);

struct normalised_field {
    std::string text; // what the field must show: "0" for an empty field, the limit above it
    int value = 0;
};

// Empty reads as "0" and a value above the limit as the limit; throws conversion_error for
// text that is not a number of the field.
normalised_field normalise_field(const std::string& text, int limit);

// The iNES number fields' limits in the order they are read: PRG, CHR, RAM, Mapper.
inline constexpr std::array<int, 4> number_field_limits{prg_kb_limit, chr_kb_limit, ram_kb_limit,
                                                        mapper_limit};

} // namespace zeziver
