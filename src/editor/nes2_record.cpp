// NES 2.0 rebuild and the conversions to and from iNES.
#include "editor/nes2_record.h"

#include "editor/header_record.h"
#include "editor/integer_text.h"
#include "header/header_layout.h"
#include "header/ines_header.h"
#include "header/nes2_names.h"
#include "header/rom_size.h"
#include "platform/io_error.h"
#include "platform/refusal.h"

#include <algorithm>

namespace zeziver {

namespace {

namespace L = layout;

// Builds NES 2.0 headers from field values and carries values between iNES and NES 2.0. A decoded
// header becomes nes2_fields, which nes2_header_bytes writes over a reference header so that bits
// no field holds survive. The way to iNES goes through ines_fields_of and the iNES builder in
// header_record; lost_in_ines checks the same fields for what that way drops, so a change to one
// must be matched in the other. RAM sizes travel in bytes and become shift counts only when
// written.
constexpr int largest_ram_shift = 15;
constexpr int largest_ines_ram_kb = 255 * (L::ines_ram_unit / 1024);

// Rounds up, so no RAM is lost: 24 KB has no power of two of its own and becomes 32 KB.
int ram_bytes_of_ines(int kb)
{
    // Byte 8 may count any number of 8 KB units; NES 2.0 holds powers of two.
    return ram_bytes_of_shift(ram_shift_of(kb * 1024));
}

encoded_rom_size size_field(std::int64_t bytes, std::uint8_t lsb, int msb, int unit,
                            const char* part)
{
    // One size can have more than one encoding, so the bytes already there are tried first;
    // encoding straight away could change the form of a size nobody edited.
    if (decode_rom_size(lsb, msb, unit) == bytes)
        return {lsb, msb};
    const auto encoded = encode_rom_size(bytes, unit);
    if (!encoded)
        throw refusal(std::string("A ") + part + " size of " + std::to_string(bytes) +
                      " bytes cannot be written in a NES 2.0 header");
    return *encoded;
}

// Replaces only the bits in mask and cuts off value bits outside it: 0xF4 with mask 0x0F and value
// 0x13 becomes 0xF3.
void put(std::string& bytes, int offset, std::uint8_t mask, int value)
{
    const auto old = static_cast<unsigned char>(bytes[static_cast<std::size_t>(offset)]);
    bytes[static_cast<std::size_t>(offset)] = static_cast<char>((old & ~mask) | (value & mask));
}

// The size must be a whole number of units and its count must fit: with 16 KB units and a most of
// 255, 4080 KB passes and 4096 KB does not.
bool whole_units(std::int64_t bytes, int unit, int most)
{
    return bytes % unit == 0 && bytes / unit <= most;
}

} // namespace

std::string size_field_text(std::int64_t bytes)
{
    return bytes % 1024 == 0 ? std::to_string(bytes / 1024) : std::to_string(bytes) + "B";
}

std::int64_t size_field_bytes(const std::string& text)
{
    if (text.empty())
        return 0;
    const bool in_bytes = text.back() == 'B' || text.back() == 'b';
    const int value = text_to_int(in_bytes ? text.substr(0, text.size() - 1) : text);
    if (value < 0)
        throw conversion_error(text);
    // Widened before multiplying, since a large KB number times 1024 would overflow an int.
    return in_bytes ? value : std::int64_t{value} * 1024;
}

int ram_shift_of(int bytes)
{
    if (bytes <= 0)
        return 0;
    // Starts at 1, so even a single byte takes 128 B; 8192 bytes stop at 7, as 64 << 7 is 8192.
    // Sizes above the largest step stay at 15.
    int shift = 1;
    while (shift < largest_ram_shift && (L::ram_shift_base << shift) < bytes)
        ++shift;
    return shift;
}

int ram_bytes_of_shift(int shift)
{
    return shift <= 0 ? 0 : L::ram_shift_base << std::min(shift, largest_ram_shift);
}

std::string ram_size_text(int shift)
{
    const int bytes = ram_bytes_of_shift(shift);
    // size_field_text already ends a part-KB size in "B", so only whole KB get a unit added here:
    // "128B", but "8" and "KB".
    return bytes == 0 ? "None" : size_field_text(bytes) + (bytes % 1024 == 0 ? "KB" : "");
}

nes2_fields nes2_fields_of(const NES_class& info)
{
    nes2_fields f;
    f.signature = raw_header_string(info).substr(0, L::signature_size);
    f.mapper = info.mapper;
    f.prg_bytes = info.prg_bytes;
    f.chr_bytes = info.chr_bytes;
    f.vertical = has_vertical_mirroring(info);
    f.battery = info.battery;
    f.trainer = info.trainer;
    f.four_screen = info.four_screen;
    // The RAM, console and timing guesses below are for iNES headers only; here they would
    // overwrite values the header states itself.
    if (info.format == header_format::nes2) {
        f.nes2 = info.nes2;
        return f;
    }
    // When both flags are set, VS wins, as the console field holds one value.
    f.nes2.console = info.vs_unisystem ? console_type::vs_system
                     : info.playchoice ? console_type::playchoice
                                       : console_type::nes_famicom;
    // iNES readers give a battery-backed game 8 KB when byte 8 says 0: its saves live there.
    const int ram_kb = info.battery && info.ram_kb == 0 ? ram_unit_kb : info.ram_kb;
    (info.battery ? f.nes2.prg_nvram_bytes : f.nes2.prg_ram_bytes) = ram_bytes_of_ines(ram_kb);
    f.nes2.timing = info.ntsc ? cpu_ppu_timing::ntsc : cpu_ppu_timing::pal;
    return f;
}

std::string nes2_header_bytes(const nes2_fields& f, const std::string& reference)
{
    // An empty reference gives sixteen zero bytes to build on.
    std::string bytes = reference.substr(0, L::header_size);
    bytes.resize(L::header_size, '\0');
    bytes.replace(0, L::signature_size, signature_bytes(f.signature, reference));

    const auto byte = [&bytes](int offset) {
        return static_cast<unsigned char>(bytes[static_cast<std::size_t>(offset)]);
    };
    // Both sizes are worked out before the first put: they share byte 9, and each needs the
    // reference's bytes to recognise an unchanged size.
    const encoded_rom_size prg =
        size_field(f.prg_bytes, byte(L::prg_size_offset),
                   byte(L::byte9_offset) & L::prg_size_msb_mask, L::prg_unit, "PRG");
    const encoded_rom_size chr =
        size_field(f.chr_bytes, byte(L::chr_size_offset),
                   byte(L::byte9_offset) >> L::chr_size_msb_shift, L::chr_unit, "CHR");
    const int mapper = std::clamp(f.mapper, 0, nes2_mapper_limit);
    const nes2_info& n = f.nes2;

    put(bytes, L::prg_size_offset, 0xFF, prg.lsb);
    put(bytes, L::chr_size_offset, 0xFF, chr.lsb);
    // The mapper number is spread over three bytes. Mapper 0x123 puts 3 in the high nibble of byte
    // 6, 2 in that of byte 7 and 1 in the low nibble of byte 8; submapper 5 would make byte 8
    // 0x51.
    put(bytes, L::flags6_offset, 0xFF,
        L::flags6_byte(mapper, f.vertical, f.battery, f.trainer, f.four_screen));
    put(bytes, L::flags7_offset, 0xFF,
        (mapper & L::mapper_middle_mask) | L::nes2_mark | static_cast<int>(n.console));
    put(bytes, L::byte8_offset, 0xFF,
        std::clamp(n.submapper, 0, submapper_limit) << L::submapper_shift |
            mapper >> L::mapper_high_shift);
    put(bytes, L::byte9_offset, 0xFF, chr.msb << L::chr_size_msb_shift | prg.msb);
    // Battery-backed RAM goes in the high nibble: 8 KB of it and no other PRG RAM give 0x70.
    put(bytes, L::prg_ram_offset, 0xFF,
        ram_shift_of(n.prg_nvram_bytes) << L::nonvolatile_shift | ram_shift_of(n.prg_ram_bytes));
    put(bytes, L::chr_ram_offset, 0xFF,
        ram_shift_of(n.chr_nvram_bytes) << L::nonvolatile_shift | ram_shift_of(n.chr_ram_bytes));
    put(bytes, L::timing_offset, L::timing_mask, static_cast<int>(n.timing));
    // The meaning of this byte depends on the console. A VS System uses all of it, an extended
    // console only the masked bits, and for other consoles the reference's byte stays.
    if (n.console == console_type::vs_system)
        put(bytes, L::console_detail_offset, 0xFF,
            n.vs_hardware_type << L::vs_hardware_shift | (n.vs_ppu_type & L::vs_ppu_mask));
    else if (n.console == console_type::extended)
        put(bytes, L::console_detail_offset, L::extended_console_mask, n.extended_console_type);
    put(bytes, L::misc_roms_offset, L::misc_roms_mask, n.misc_roms);
    put(bytes, L::expansion_offset, L::expansion_mask, n.expansion_device);
    return bytes;
}

std::string converted_to_nes2(const std::string& ines_bytes)
{
    // Padded so that the decoder gets a full header. The new header is built on an empty
    // reference, so only values the decoded fields hold carry over.
    std::string bytes = ines_bytes.substr(0, L::header_size);
    bytes.resize(L::header_size, '\0');
    // A file size of 0 fits no NES 2.0 claim, whole or cut short: the bytes read as iNES.
    return nes2_header_bytes(nes2_fields_of(decode_ines_header(bytes, 0)), {});
}

std::string converted_to_ines(const nes2_fields& fields)
{
    std::string bytes = ines_header_bytes(ines_fields_of(fields));
    // iNES has a flag for PlayChoice-10 that the fields of its editor do not hold.
    if (fields.nes2.console == console_type::playchoice)
        bytes[L::flags7_offset] = static_cast<char>(bytes[L::flags7_offset] | L::playchoice_bit);
    return bytes;
}

header_fields ines_fields_of(const nes2_fields& f)
{
    header_fields fields;
    fields.signature = f.signature;
    // The limit is applied before the cast, so a huge 64-bit size cannot wrap. A part unit is
    // still in the KB number here and is dropped when ines_header_bytes divides.
    fields.prg_kb = static_cast<int>(std::min<std::int64_t>(f.prg_bytes / 1024, prg_kb_limit));
    fields.chr_kb = static_cast<int>(std::min<std::int64_t>(f.chr_bytes / 1024, chr_kb_limit));
    // Byte 8 has a single count, so plain and battery-backed RAM are added together.
    const int ram_kb = kb_rounded_up(std::int64_t{f.nes2.prg_ram_bytes} + f.nes2.prg_nvram_bytes);
    // Byte 8 counts whole 8 KB units: a smaller RAM takes one.
    fields.ram_kb = std::min((ram_kb + 7) / 8 * 8, largest_ines_ram_kb);
    fields.mapper = f.mapper & 0xFF;
    fields.vertical = f.vertical;
    fields.battery = f.battery;
    fields.trainer = f.trainer;
    fields.four_screen = f.four_screen;
    fields.vs_unisystem = f.nes2.console == console_type::vs_system;
    // Multi-region counts as NTSC; PAL and Dendy both end up with the PAL bit.
    fields.ntsc =
        f.nes2.timing == cpu_ppu_timing::ntsc || f.nes2.timing == cpu_ppu_timing::multiple;
    return fields;
}

std::vector<std::string> lost_in_ines(const nes2_fields& f)
{
    const nes2_info& n = f.nes2;
    std::vector<std::string> lost;
    if (f.mapper > 0xFF)
        lost.push_back("mapper " + std::to_string(f.mapper) + " (becomes " +
                       std::to_string(f.mapper & 0xFF) + ")");
    if (n.submapper != 0)
        lost.push_back("submapper " + std::to_string(n.submapper));
    if (!whole_units(f.prg_bytes, L::prg_unit, 0xFF))
        lost.push_back("PRG size " + size_name(f.prg_bytes));
    if (!whole_units(f.chr_bytes, L::chr_unit, 0xFF))
        lost.push_back("CHR size " + size_name(f.chr_bytes));
    // The sum is checked because the sum is what gets written: 4 KB plus 4 KB make one whole unit
    // and lose no size, only the split, which the next check reports.
    const std::int64_t prg_ram = std::int64_t{n.prg_ram_bytes} + n.prg_nvram_bytes;
    if (!whole_units(prg_ram, L::ines_ram_unit, 0xFF))
        lost.push_back("PRG RAM size " + size_name(prg_ram));
    if (n.prg_ram_bytes > 0 && n.prg_nvram_bytes > 0)
        lost.push_back("PRG NVRAM size " + size_name(n.prg_nvram_bytes));
    if (n.chr_ram_bytes > 0)
        lost.push_back("CHR RAM size " + size_name(n.chr_ram_bytes));
    if (n.chr_nvram_bytes > 0)
        lost.push_back("CHR NVRAM size " + size_name(n.chr_nvram_bytes));
    if (n.console == console_type::extended)
        lost.push_back("console " + console_name(n));
    // The VS flag itself carries over, but its PPU and hardware types have no place in iNES, so
    // both are listed even when they are 0.
    if (n.console == console_type::vs_system) {
        lost.push_back("VS PPU " + vs_ppu_name(n.vs_ppu_type));
        lost.push_back("VS hardware " + vs_hardware_name(n.vs_hardware_type));
    }
    if (n.timing == cpu_ppu_timing::multiple || n.timing == cpu_ppu_timing::dendy)
        lost.push_back(std::string("region ") + timing_name(n.timing));
    if (n.misc_roms > 0)
        lost.push_back("misc ROM count " + std::to_string(n.misc_roms));
    if (n.expansion_device > 0)
        lost.push_back("expansion device " + std::to_string(n.expansion_device));
    return lost;
}

// Expects at least one entry, since the sentence is built around the list: two entries read
// "submapper 1, misc ROM count 2".
std::string ines_conversion_question(const std::vector<std::string>& lost)
{
    std::string text = "An iNES header cannot hold ";
    for (std::size_t i = 0; i < lost.size(); ++i)
        text += (i == 0 ? "" : ", ") + lost[i];
    return text + ". Convert to iNES all the same?";
}

} // namespace zeziver
