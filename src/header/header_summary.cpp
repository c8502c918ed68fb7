// Summary text of a decoded header.
#include "header/header_summary.h"

#include "header/ines_rom.h"
#include "header/mapper_names.h"
#include "header/nes2_names.h"

namespace zeziver {

namespace {

const char* yes_or_na(bool value)
{
    return value ? "YES" : "N/A";
}

// The count is a whole-number division, so kb should be a multiple of unit: 32 with a unit of 16
// gives "32Kb (2x16kb)", while 40 would show 2 units and drop the rest. unit must not be zero.
std::string units(std::int64_t kb, int unit)
{
    return std::to_string(kb) + "Kb (" + std::to_string(kb / unit) + "x" + std::to_string(unit) +
           "kb)";
}

// NES 2.0 sizes: in the iNES style when whole units, else in KB, else in bytes.
std::string size_text(std::int64_t bytes, int unit_kb)
{
    // A unit of 0 skips the counted form, and testing it first keeps the remainder from dividing
    // by zero. With a unit of 16, 32768 bytes give "32Kb (2x16kb)", 40960 give "40Kb" and 1000
    // give "1000 bytes".
    if (unit_kb > 0 && bytes % (std::int64_t{unit_kb} * 1024) == 0)
        return units(bytes / 1024, unit_kb);
    if (bytes % 1024 == 0)
        return std::to_string(bytes / 1024) + "Kb";
    return std::to_string(bytes) + " bytes";
}

std::string nes2_summary_text(const NES_class& record)
{
    const nes2_info& nes2 = record.nes2;
    std::string text;
    auto line = [&text](const std::string& content) { text += content + "\r\n"; };
    auto ram_line = [&line](const char* name, int bytes) {
        if (bytes > 0)
            line(std::string(name) + ": " + size_text(bytes, 0));
    };

    line("HDR: " + shown_signature(record) + " NES 2.0");
    line("Console: " + console_name(nes2));
    if (nes2.console == console_type::vs_system) {
        line("VS PPU: " + vs_ppu_name(nes2.vs_ppu_type));
        line("VS Hardware: " + vs_hardware_name(nes2.vs_hardware_type));
    }
    std::string mapper = "Mapper: " + std::to_string(record.mapper);
    // NES 2.0 mapper numbers reach 4095 but the name table ends at 255, so a larger number is
    // shown without a name instead of indexing past the table.
    if (record.mapper < mapper_count)
        mapper += " " + std::string(mapper_names[static_cast<std::size_t>(record.mapper)]);
    line(mapper);
    line("Submapper: " + std::to_string(nes2.submapper));
    line(std::string("Mirroring: ") + mirroring_text(record.mirroring));
    line("PRG: " + size_text(record.prg_bytes, prg_unit_kb));
    line(record.chr_bytes != 0 ? "CHR: " + size_text(record.chr_bytes, chr_unit_kb)
                               : "CHR: Static RAM");
    // Only a full signature gets this far with bytes missing: is_ines_rom turns away a three-byte
    // match whose file is short.
    const std::int64_t missing = missing_bytes(record);
    if (missing > 0)
        line("Missing: " + std::to_string(missing) + (missing == 1 ? " byte" : " bytes"));
    ram_line("PRG RAM", nes2.prg_ram_bytes);
    ram_line("PRG NVRAM", nes2.prg_nvram_bytes);
    ram_line("CHR RAM", nes2.chr_ram_bytes);
    ram_line("CHR NVRAM", nes2.chr_nvram_bytes);
    line(std::string("Battery: ") + yes_or_na(record.battery));
    line(std::string("Trainer: ") + (record.trainer ? "Installed" : "N/A"));
    line(std::string("4 Scr VRAM: ") + yes_or_na(record.four_screen));
    line(std::string("Region: ") + timing_name(nes2.timing));
    if (nes2.misc_roms > 0)
        line("Misc ROMs: " + std::to_string(nes2.misc_roms));
    if (nes2.expansion_device > 0)
        line("Expansion device: " + std::to_string(nes2.expansion_device));
    return text;
}

char shown_character(std::uint8_t byte)
{
    // A zero would end the text early wherever it is read as a C string; other bytes pass
    // unchanged, control characters included.
    return byte == 0 ? '.' : static_cast<char>(byte);
}

} // namespace

std::string shown_signature(const NES_class& record)
{
    std::string shown;
    if (!record.raw_header)
        return shown;
    const header_bytes& bytes = *record.raw_header;
    for (int i = 0; i < layout::signature_size; ++i)
        shown += shown_character(bytes[i]);
    // In NES 2.0 bytes 7-15 are real fields, so they are not shown as junk. A dirty iNES header
    // with "DiskDude!" over them reads as its signature, a space and that text.
    if (record.dirty && record.format != header_format::nes2) {
        shown += ' ';
        for (int i = layout::flags7_offset; i < layout::header_size; ++i)
            shown += shown_character(bytes[i]);
    }
    return shown;
}

std::string header_summary_text(const NES_class& record)
{
    std::string text;
    auto line = [&text](const std::string& content) { text += content + "\r\n"; };
    // Fields decoded from data that is no header would only mislead.
    if (!is_ines_rom(record)) {
        line(not_an_ines_rom);
        return text;
    }
    if (record.format == header_format::nes2)
        return nes2_summary_text(record);

    line("HDR: " + shown_signature(record));
    if (record.vs_unisystem)
        line("VS Unisystem");
    if (record.playchoice)
        line("PlayChoice-10");
    line("Mapper: " + std::to_string(record.mapper));
    line(std::string("Mirroring: ") + mirroring_text(record.mirroring));
    line("PRG: " + units(record.prg_kb, prg_unit_kb));
    line(record.chr_kb != 0 ? "CHR: " + units(record.chr_kb, chr_unit_kb) : "CHR: Static RAM");
    // decode_ines_header clears ram_kb in a dirty header, so junk in byte 8 gives no RAM line.
    if (record.ram_kb > 0)
        line("RAM: " + units(record.ram_kb, 8));
    line(std::string("Battery: ") + yes_or_na(record.battery));
    line(std::string("Trainer: ") + (record.trainer ? "Installed" : "N/A"));
    line(std::string("4 Scr VRAM: ") + yes_or_na(record.four_screen));
    line(std::string("Region: ") + (record.ntsc ? "NTSC" : "PAL"));
    return text;
}

std::vector<std::string> summary_lines(const std::string& summary)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < summary.size();) {
        std::size_t end = summary.find("\r\n", start);
        // A last line without CR LF runs to the end of the text; the start then lands past the
        // size and ends the loop. A summary that ends in CR LF gives no empty line after it.
        if (end == std::string::npos)
            end = summary.size();
        lines.push_back(summary.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string summary_with_line_feeds(const std::string& summary)
{
    std::string text;
    // Each CR LF shrinks to one byte, so the reserved size is enough for a summary whose lines all
    // end in CR LF. A last line without one gains a line feed.
    text.reserve(summary.size());
    for (const std::string& line : summary_lines(summary))
        text += line + '\n';
    return text;
}

} // namespace zeziver
