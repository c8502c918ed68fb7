// ROM images for tests, built from the declared header layout.
#include "support/rom_image.h"

#include "header/header_layout.h"
#include "header/rom_size.h"

#include <cstddef>

namespace zeziver::testing {

namespace L = layout;

namespace {

// A size split as the header stores it. msb is the bare four-bit value; make_header shifts it into
// place for CHR.
struct size_bytes {
    int lsb;
    int msb;
};

// A non-negative exponent wins and kb is then ignored. In the unit form the division rounds down,
// so 24 KB of PRG counts as one 16 KB unit. 4096 KB of CHR is 512 units of 8 KB, stored as lsb 0
// and msb 2.
size_bytes size_field(int kb, int unit_kb, int exponent, int multiplier)
{
    if (exponent >= 0)
        return {exponent << L::exponent_shift | multiplier, L::exponent_form_msb};
    const int units = kb / unit_kb;
    return {units & 0xFF, units >> 8};
}

// Takes the size from the finished header instead of from the options, so the data written always
// agrees with what a reader of that header computes, rounding and exponent form included.
std::int64_t part_size(const rom_options& o, rom_part part)
{
    const std::string header = make_header(o);
    // char may be signed, and a size byte of 0x80 or more would then come out negative without the
    // cast.
    const auto byte = [&](int offset) { return static_cast<std::uint8_t>(header[offset]); };
    switch (part) {
    case rom_part::trainer:
        return o.trainer ? L::trainer_size : 0;
    case rom_part::prg:
        return decode_rom_size(byte(L::prg_size_offset),
                               o.nes2 ? byte(L::byte9_offset) & L::prg_size_msb_mask : 0,
                               L::prg_unit);
    case rom_part::chr:
        return decode_rom_size(byte(L::chr_size_offset),
                               o.nes2 ? byte(L::byte9_offset) >> L::chr_size_msb_shift : 0,
                               L::chr_unit);
    }
    // Reached only for a value that is none of the enumerators.
    return 0;
}

int seed_of(rom_part part, int seed)
{
    // Indexed by the enumerator's value, so the order must stay that of rom_part: trainer, PRG,
    // CHR. With seed 1, PRG starts from 37 + 17 = 54 and CHR from 37 + 195 = 232.
    constexpr int part_seeds[] = {0x55, 0x11, 0xC3};
    return seed * 37 + part_seeds[static_cast<int>(part)];
}

} // namespace

std::string patterned(std::size_t size, int seed)
{
    // i * 7 alone would repeat every 256 bytes; the i / 251 term shifts the pattern along. Byte 0
    // is the seed, while byte 256 is the seed plus 1. Only the low eight bits of the seed count.
    std::string data(size, '\0');
    // Not a multiple of any chip size, so a misplaced or repeated block shows.
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>((i * 7 + i / 251 + static_cast<std::size_t>(seed)) & 0xFF);
    return data;
}

std::string part_data(std::int64_t bytes, rom_part part, int seed)
{
    return patterned(static_cast<std::size_t>(bytes), seed_of(part, seed));
}

std::string make_header(const rom_options& o)
{
    std::string h(L::standard_signature);
    h.resize(L::header_size, '\0');
    // Keeps the low eight bits, so a value too large for its byte is cut without notice.
    const auto set = [&h](int offset, int value) { h[offset] = static_cast<char>(value & 0xFF); };
    const size_bytes prg =
        size_field(o.prg_kb, L::prg_unit / 1024, o.prg_exponent, o.prg_multiplier);
    const size_bytes chr =
        size_field(o.chr_kb, L::chr_unit / 1024, o.chr_exponent, o.chr_multiplier);
    set(L::prg_size_offset, prg.lsb);
    set(L::chr_size_offset, chr.lsb);
    set(L::flags6_offset, (o.mapper & 0x0F) << L::mapper_low_shift |
                              (o.four_screen ? L::four_screen_bit : 0) |
                              (o.trainer ? L::trainer_bit : 0) | (o.battery ? L::battery_bit : 0) |
                              (o.vertical ? L::vertical_mirroring_bit : 0));
    int flags7 = o.mapper & L::mapper_middle_mask;
    if (o.nes2) {
        set(L::flags7_offset, flags7 | L::nes2_mark | (o.console & L::console_type_mask));
        set(L::byte8_offset, o.submapper << L::submapper_shift | o.mapper >> L::mapper_high_shift);
        set(L::byte9_offset, chr.msb << L::chr_size_msb_shift | prg.msb);
        set(L::prg_ram_offset, o.prg_nvram_shift << L::nonvolatile_shift | o.prg_ram_shift);
        set(L::chr_ram_offset, o.chr_nvram_shift << L::nonvolatile_shift | o.chr_ram_shift);
        set(L::timing_offset, o.timing);
        set(L::console_detail_offset, o.console_detail);
        set(L::misc_roms_offset, o.misc_roms);
        set(L::expansion_offset, o.expansion_device);
    } else {
        // iNES has no place for mapper bits above the eighth or for the upper size bits, so both
        // are dropped here.
        flags7 |=
            (o.vs_unisystem ? L::vs_unisystem_bit : 0) | (o.playchoice ? L::playchoice_bit : 0);
        set(L::flags7_offset, flags7);
        set(L::byte8_offset, o.ines_ram_kb / (L::ines_ram_unit / 1024));
        set(L::byte9_offset, o.pal ? L::pal_bit : 0);
    }
    // Comes after the other fields so that the text wins over them. Text running past the header
    // lengthens the string, and the resize below cuts it back.
    if (!o.text_from_byte7.empty())
        h.replace(L::flags7_offset, o.text_from_byte7.size(), o.text_from_byte7);
    h.resize(L::header_size);
    return h;
}

std::string rom_data(const rom_options& options, rom_part part)
{
    return part_data(part_size(options, part), part, options.seed);
}

std::string rom_body(const rom_options& options)
{
    return rom_data(options, rom_part::trainer) + rom_data(options, rom_part::prg) +
           rom_data(options, rom_part::chr);
}

std::string make_rom(const rom_options& options)
{
    return make_header(options) + rom_body(options);
}

} // namespace zeziver::testing
