// Header decoding: the format rule, the iNES dirty rule and the NES 2.0 fields.
#include "header/ines_header.h"

#include "header/rom_size.h"
#include "platform/checked_file.h"
#include "platform/io_error.h"

namespace zeziver {

namespace {

namespace L = layout;

// Bits 0-3 of byte 9 extend byte 4: 10h in byte 4 and 1 in the nibble make 110h, or 272 units of
// 16 KB, which is 4352 KB. A nibble of Fh selects the exponent form instead.
std::int64_t prg_size_of(const unsigned char* bytes)
{
    return decode_rom_size(bytes[L::prg_size_offset], bytes[L::byte9_offset] & L::prg_size_msb_mask,
                           L::prg_unit);
}

std::int64_t chr_size_of(const unsigned char* bytes)
{
    return decode_rom_size(bytes[L::chr_size_offset],
                           bytes[L::byte9_offset] >> L::chr_size_msb_shift, L::chr_unit);
}

// Zero has to be tested apart, since 64 << 0 would give 64 bytes where the header means none. A
// shift of 7 gives 8192 bytes, and the largest nibble, 15, gives 2 MB.
int ram_bytes(int shift)
{
    return shift == 0 ? 0 : L::ram_shift_base << shift;
}

// Byte 6 reads the same in every format.
void decode_flags6(unsigned char flags6, NES_class& record)
{
    record.mirroring = (flags6 & L::vertical_mirroring_bit) ? mirroring_type::vertical
                                                            : mirroring_type::horizontal;
    record.battery = flags6 & L::battery_bit;
    record.trainer = flags6 & L::trainer_bit;
    record.four_screen = flags6 & L::four_screen_bit;
    record.mapper = flags6 >> L::mapper_low_shift;
}

void decode_nes2(const unsigned char* bytes, NES_class& record)
{
    record.format = header_format::nes2;
    record.prg_bytes = prg_size_of(bytes);
    record.chr_bytes = chr_size_of(bytes);
    record.prg_kb = kb_rounded_up(record.prg_bytes);
    record.chr_kb = kb_rounded_up(record.chr_bytes);
    // This call assigns the mapper's low four bits, so it must come before the lines that OR the
    // higher bits in. Byte 6 = 10h, byte 7 = 28h and byte 8 = 31h give mapper 121h, or 289, and
    // submapper 3.
    decode_flags6(bytes[L::flags6_offset], record);

    const unsigned char flags7 = bytes[L::flags7_offset];
    const unsigned char byte8 = bytes[L::byte8_offset];
    record.mapper |= flags7 & L::mapper_middle_mask;
    record.mapper |= (byte8 & L::mapper_high_mask) << L::mapper_high_shift;
    nes2_info& nes2 = record.nes2;
    nes2.submapper = byte8 >> L::submapper_shift;

    const unsigned char prg_ram = bytes[L::prg_ram_offset];
    const unsigned char chr_ram = bytes[L::chr_ram_offset];
    nes2.prg_ram_bytes = ram_bytes(prg_ram & L::volatile_shift_mask);
    nes2.prg_nvram_bytes = ram_bytes(prg_ram >> L::nonvolatile_shift);
    nes2.chr_ram_bytes = ram_bytes(chr_ram & L::volatile_shift_mask);
    nes2.chr_nvram_bytes = ram_bytes(chr_ram >> L::nonvolatile_shift);
    // The two sizes are added before rounding, so 512 bytes of each make 1 KB and not 2.
    record.ram_kb = kb_rounded_up(std::int64_t{nes2.prg_ram_bytes} + nes2.prg_nvram_bytes);

    nes2.console = static_cast<console_type>(flags7 & L::console_type_mask);
    record.vs_unisystem = nes2.console == console_type::vs_system;
    record.playchoice = nes2.console == console_type::playchoice;
    const unsigned char detail = bytes[L::console_detail_offset];
    if (nes2.console == console_type::vs_system) {
        nes2.vs_ppu_type = detail & L::vs_ppu_mask;
        nes2.vs_hardware_type = detail >> L::vs_hardware_shift;
    } else if (nes2.console == console_type::extended) {
        nes2.extended_console_type = detail & L::extended_console_mask;
    }
    nes2.timing = static_cast<cpu_ppu_timing>(bytes[L::timing_offset] & L::timing_mask);
    // The iNES view of the timing: 50 Hz machines are the PAL side.
    record.ntsc = nes2.timing != cpu_ppu_timing::pal && nes2.timing != cpu_ppu_timing::dendy;
    nes2.misc_roms = bytes[L::misc_roms_offset] & L::misc_roms_mask;
    nes2.expansion_device = bytes[L::expansion_offset] & L::expansion_mask;
}

bool nes2_unused_bits_clear(const unsigned char* bytes)
{
    return (bytes[L::timing_offset] & ~L::timing_mask) == 0 &&
           (bytes[L::misc_roms_offset] & ~L::misc_roms_mask) == 0 &&
           (bytes[L::expansion_offset] & ~L::expansion_mask) == 0;
}

bool archaic_bytes(const unsigned char* bytes)
{
    for (int i = L::archaic_first; i < L::header_size; ++i)
        if (bytes[i] != 0)
            return true;
    return false;
}

} // namespace

bool is_nes2_header(const unsigned char* bytes, std::int64_t file_size)
{
    if ((bytes[L::flags7_offset] & L::format_mask) != L::nes2_mark)
        return false;
    const std::int64_t prg = prg_size_of(bytes);
    const std::int64_t chr = chr_size_of(bytes);
    const std::int64_t claimed = rom_file_size(bytes[L::flags6_offset] & L::trainer_bit, prg, chr);
    // With an unknown file size this accepts every claim, as nothing exceeds INT64_MAX.
    if (claimed <= file_size)
        return true;
    // A dump cut short ends inside its last ROM block, which no size too large for a file has.
    // Text that old tools wrote over bytes 7-15 may hold the mark in byte 7, but every
    // printable character sets a bit that NES 2.0 leaves unused in byte 12.
    const std::int64_t last_block = chr > 0 ? chr : prg;
    // Traced with 32 KB of PRG, 8 KB of CHR and no trainer: the claim is 40976 bytes. A file of
    // 36880 lacks 4096, less than the CHR block, and can pass; one of 32784 lacks all 8192 and
    // fails. A claim held at INT64_MAX is refused first.
    return claimed < unknown_file_size && claimed - file_size < last_block &&
           nes2_unused_bits_clear(bytes);
}

NES_class decode_ines_header(std::string_view header, std::int64_t file_size)
{
    if (header.size() < static_cast<std::size_t>(L::header_size))
        throw io_error(read_beyond_end);
    const auto* bytes = reinterpret_cast<const unsigned char*>(header.data());
    NES_class record;
    record.file_size = file_size;
    // A copy, so the record stays valid after the caller's buffer is gone.
    record.raw_header = header_bytes_of(header);
    // NES 2.0 is tried first because its bytes 12-15 may hold real fields, which archaic_bytes
    // would take for junk.
    if (is_nes2_header(bytes, file_size)) {
        decode_nes2(bytes, record);
        return record;
    }
    // Old tools wrote their names over bytes 7-15: byte 7 then holds text, not flags.
    const bool archaic = archaic_bytes(bytes);
    if (archaic)
        record.format = header_format::archaic;

    const unsigned char prg = bytes[L::prg_size_offset];
    record.prg_kb = prg * prg_unit_kb;
    record.prg_bytes = std::int64_t{prg} * L::prg_unit;
    const unsigned char chr = bytes[L::chr_size_offset];
    record.chr_kb = chr * chr_unit_kb;
    record.chr_bytes = std::int64_t{chr} * L::chr_unit;
    decode_flags6(bytes[L::flags6_offset], record);

    const unsigned char flags7 = bytes[L::flags7_offset];
    if (flags7 & L::ines_unread_mask)
        record.dirty = true;
    // In a header with "DiskDude!" over bytes 7-15, byte 7 is "D", 44h; its high nibble would turn
    // mapper 4 into 68.
    if (!archaic) {
        record.vs_unisystem = flags7 & L::vs_unisystem_bit;
        record.playchoice = flags7 & L::playchoice_bit;
        record.mapper |= flags7 & L::mapper_middle_mask;
    }
    record.ram_kb = bytes[L::byte8_offset] * (L::ines_ram_unit / 1024);
    const unsigned char flags9 = bytes[L::byte9_offset];
    record.ntsc = !(flags9 & L::pal_bit);
    if (flags9 & L::ines_byte9_unread_mask)
        record.dirty = true;
    // These bytes include the ones archaic_bytes tests, so an archaic header is always dirty. Data
    // in byte 10 or 11 alone makes the header dirty but leaves the mapper bits of byte 7 in use.
    for (int i = L::ines_unread_first; i < L::header_size; ++i)
        if (bytes[i] != 0)
            record.dirty = true;

    // Runs after all the dirty checks, since junk found later also discredits bytes 8 and 9. With
    // "DiskDude!" they would read as 840 KB of RAM and PAL.
    if (record.dirty) {
        record.ram_kb = 0;
        record.ntsc = true;
    }
    return record;
}

NES_class read_ines_header(const std::string& path)
{
    checked_file file = checked_file::open_existing(path);
    NES_class record = read_ines_header(file);
    file.close();
    return record;
}

NES_class read_ines_header(checked_file& file)
{
    char bytes[header_size];
    // A short file gives a smaller count, which decode_ines_header rejects, so the unset part of
    // the buffer is never decoded.
    const std::size_t count = file.read_some(bytes, sizeof bytes);
    return decode_ines_header(std::string_view(bytes, count), file.size_when_opened());
}

} // namespace zeziver
