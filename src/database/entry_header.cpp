// Building a header from a database entry.
#include "database/entry_header.h"

#include "editor/header_record.h"
#include "header/ines_header.h"
#include "platform/refusal.h"

namespace zeziver {

namespace {

namespace L = layout;

// An iNES header counts each size in one byte. With 8 KB units, 12 KB leaves a remainder and
// fails, 2040 KB is 255 units and passes, and 2048 KB is one unit too many. Zero bytes pass as
// zero units.
bool whole_units(std::int64_t bytes, std::int64_t unit)
{
    return bytes % unit == 0 && bytes / unit <= 0xFF;
}

// The NES 2.0 expansion device 1 is the standard controllers an iNES reader assumes.
constexpr int standard_controllers = 1;

} // namespace

bool fits_ines(const cartridge_entry& entry)
{
    // The sum stands for whichever part is present: the result below also requires one of the two
    // to be zero, as one count cannot tell plain RAM from battery-backed RAM.
    const std::int64_t prg_ram = entry.prg_ram_bytes + entry.prg_nvram_bytes;
    // An iNES header without CHR ROM means 8 KB of CHR RAM, one with CHR ROM none: a board
    // with neither (mapper 218) needs NES 2.0.
    const bool chr_ram_implied =
        !entry.chr_ram_bytes || *entry.chr_ram_bytes == (entry.chr_bytes == 0 ? L::chr_unit : 0);
    // A VS System passes only while the entry names neither PPU nor hardware type, which iNES has
    // no place for.
    const bool console = !entry.console || *entry.console == console_type::nes_famicom ||
                         (*entry.console == console_type::vs_system && !entry.vs_ppu_type &&
                          !entry.vs_hardware_type);
    const bool timing = !entry.timing || *entry.timing == cpu_ppu_timing::ntsc ||
                        *entry.timing == cpu_ppu_timing::pal;
    // What the entry leaves open counts as the value iNES implies, so it never stands in the way.
    // Mapper 255 passes and 256 does not; any submapper but 0 needs NES 2.0.
    return entry.mapper.value_or(0) <= 0xFF && entry.submapper.value_or(0) == 0 &&
           whole_units(entry.prg_bytes, L::prg_unit) && whole_units(entry.chr_bytes, L::chr_unit) &&
           whole_units(prg_ram, L::ines_ram_unit) &&
           (entry.prg_ram_bytes == 0 || entry.prg_nvram_bytes == 0) && chr_ram_implied &&
           entry.chr_nvram_bytes == 0 && console && timing &&
           entry.expansion_device.value_or(0) <= standard_controllers;
}

nes2_fields entry_fields(const NES_class& header, const cartridge_entry& entry)
{
    // Starting from the header's own fields is what keeps everything the entry does not mention,
    // the trainer among it.
    nes2_fields fields = nes2_fields_of(header);
    nes2_info& nes2 = fields.nes2;
    fields.signature = std::string(L::standard_signature);
    const int mapper = entry.mapper.value_or(fields.mapper);
    // A submapper means something only under its mapper: another mapper starts from 0.
    nes2.submapper = entry.submapper.value_or(mapper == fields.mapper ? nes2.submapper : 0);
    // Replaced only after the submapper is chosen, which compares against the header's mapper.
    // With mapper 4, submapper 3 in the header, an entry for mapper 4 without a submapper keeps 3,
    // and one for mapper 1 gives 0.
    fields.mapper = mapper;
    fields.prg_bytes = entry.prg_bytes;
    fields.chr_bytes = entry.chr_bytes;
    // The casts to int lose nothing as long as RAM sizes stay within entry_ram_limit, 2 MB.
    nes2.prg_ram_bytes = static_cast<int>(entry.prg_ram_bytes);
    nes2.prg_nvram_bytes = static_cast<int>(entry.prg_nvram_bytes);
    // A stated size replaces the header's, zero included. An open one keeps what the header says.
    if (entry.chr_ram_bytes)
        nes2.chr_ram_bytes = static_cast<int>(*entry.chr_ram_bytes);
    else if (entry.chr_bytes == 0 && nes2.chr_ram_bytes == 0 && nes2.chr_nvram_bytes == 0)
        nes2.chr_ram_bytes = L::chr_unit; // what the header meant, now said
    nes2.chr_nvram_bytes = static_cast<int>(entry.chr_nvram_bytes);
    fields.battery = entry.battery;
    // Four-screen leaves the vertical flag as the header had it; an entry without mirroring leaves
    // both flags alone.
    if (entry.mirroring) {
        fields.four_screen = *entry.mirroring == board_mirroring::four_screen;
        if (!fields.four_screen)
            fields.vertical = *entry.mirroring == board_mirroring::vertical;
    }
    nes2.console = entry.console.value_or(nes2.console);
    nes2.vs_ppu_type = entry.vs_ppu_type.value_or(nes2.vs_ppu_type);
    nes2.vs_hardware_type = entry.vs_hardware_type.value_or(nes2.vs_hardware_type);
    nes2.timing = entry.timing.value_or(nes2.timing);
    nes2.expansion_device = entry.expansion_device.value_or(nes2.expansion_device);
    return fields;
}

std::string entry_header_bytes(const NES_class& header, const cartridge_entry& entry, bool ines)
{
    // Only the sum is compared, so the border between PRG and CHR may move: a header with 16 + 24
    // KB accepts an entry with 32 + 8 KB, both covering the same 40 KB.
    if (entry.prg_bytes + entry.chr_bytes != header.prg_bytes + header.chr_bytes)
        throw refusal("The database entry's PRG and CHR sizes do not match the data the "
                      "header gives");
    const nes2_fields fields = entry_fields(header, entry);
    if (ines)
        return ines_header_bytes(ines_fields_of(fields));
    // Only a NES 2.0 header lends its raw bytes, since the later bytes of other formats do not
    // carry the same meanings.
    const std::string reference =
        header.format == header_format::nes2 ? raw_header_string(header) : std::string();
    return nes2_header_bytes(fields, reference);
}

std::string headerless_header_bytes(const cartridge_entry& entry)
{
    NES_class blank = decode_ines_header(std::string(L::standard_signature) +
                                         std::string(L::header_size - L::signature_size, '\0'));
    // With the sizes taken from the entry, the sum check in entry_header_bytes holds by
    // construction.
    blank.prg_bytes = entry.prg_bytes;
    blank.chr_bytes = entry.chr_bytes;
    return entry_header_bytes(blank, entry, fits_ines(entry));
}

bool fix_keeps_ines(const NES_class& header, const cartridge_entry& entry)
{
    // A NES 2.0 header is never turned into iNES, even when the entry would fit; other formats
    // move to NES 2.0 only when it does not.
    return header.format != header_format::nes2 && fits_ines(entry);
}

} // namespace zeziver
