// The decoded header of a ROM as the command line reports it.
#include "cli/rom_report.h"

#include "cli/failures.h"
#include "cli/header_files.h"
#include "cli/terminal_text.h"
#include "header/header_summary.h"
#include "header/ines_header.h"
#include "header/mapper_names.h"
#include "header/nes2_names.h"
#include "platform/checked_file.h"

#include <cstdio>
#include <nettle/base64.h>

namespace zeziver::cli {

namespace {

// The switch has no default: the iNES case breaks out to the last return, which also answers for a
// value outside the three cases. The longest names, "NES 2.0" and "archaic", have seven
// characters, just what the first column of table_row holds.
const char* format_name(const NES_class& header)
{
    switch (header.format) {
    case header_format::nes2:
        return "NES 2.0";
    case header_format::archaic:
        return "archaic";
    case header_format::ines:
        break;
    }
    return "iNES";
}

bool is_nes2(const NES_class& header)
{
    return header.format == header_format::nes2;
}

const char* region_name(const NES_class& header)
{
    // An NES 2.0 header carries its own timing field, so the ntsc flag decides only for the other
    // formats.
    if (is_nes2(header))
        return timing_name(header.nes2.timing);
    return header.ntsc ? "NTSC" : "PAL";
}

// The mapper, and for NES 2.0 its submapper after a dot: "4.1".
std::string mapper_text(const NES_class& header)
{
    std::string text = std::to_string(header.mapper);
    // A submapper of zero is written too: mapper 4 reads "4.0" under NES 2.0 and "4" under iNES,
    // so the dot alone tells the two apart.
    if (is_nes2(header)) {
        text += '.';
        text += std::to_string(header.nes2.submapper);
    }
    return text;
}

// A field only NES 2.0 carries (for a VS System, only that console): null for the others.
nlohmann::ordered_json nes2_field(const NES_class& header, nlohmann::ordered_json value,
                                  bool carried = true)
{
    // The caller has already worked out value by the time this runs, so for an iNES header it is
    // computed and then dropped. The key still gets null, which keeps the set of header keys the
    // same for each format.
    return is_nes2(header) && carried ? std::move(value) : nlohmann::ordered_json(nullptr);
}

// Battery, trainer, four-screen VRAM, VS Unisystem, PlayChoice-10: a letter each, "-" when
// clear.
std::string flag_letters(const NES_class& header)
{
    // Each flag has a fixed position, so the column can be read downwards: battery and VS
    // Unisystem together give "B--V-".
    std::string letters = "-----";
    if (header.battery)
        letters[0] = 'B';
    if (header.trainer)
        letters[1] = 'T';
    if (header.four_screen)
        letters[2] = '4';
    if (header.vs_unisystem)
        letters[3] = 'V';
    if (header.playchoice)
        letters[4] = 'P';
    return letters;
}

} // namespace

rom_report read_rom_report(const std::string& path, bool checksums,
                           std::vector<unsigned char>& buffer)
{
    // The report is filled step by step, and a step that throws leaves what came before it in
    // place. A file that cannot be opened has only path and error; one whose header was read but
    // whose data failed has a header and an error, without checksums.
    rom_report report;
    report.path = path;
    try {
        checked_file file = checked_file::open_existing(path);
        report.header = read_ines_header(file);
        if (checksums)
            report.checksums = read_data_checksums(file, *report.header, buffer);
        // Closed inside the try, so that an exception from closing is kept in error like one from
        // reading.
        file.close();
    } catch (const std::exception& error) {
        report.error = failure_text(error);
    }
    return report;
}

nlohmann::ordered_json path_json(const std::string& path)
{
    nlohmann::ordered_json object;
    object["path"] = readable_utf8(path);
    if (!is_utf8(path)) {
        // Base64 takes 4 characters for every 3 bytes begun, padding included: a path of 5 bytes
        // needs 8. The nettle call writes just that many and no NUL after them, so the string is
        // sized beforehand and needs no trimming.
        std::string encoded(BASE64_ENCODE_RAW_LENGTH(path.size()), '\0');
        base64_encode_raw(encoded.data(), path.size(),
                          reinterpret_cast<const std::uint8_t*>(path.data()));
        object["path_base64"] = encoded;
    }
    return object;
}

nlohmann::ordered_json report_json(const rom_report& report)
{
    // ordered_json prints keys in the order they were first assigned, so moving an assignment
    // below changes the output's order. The path comes first whatever happened to the file.
    nlohmann::ordered_json object = path_json(report.path);
    if (report.header) {
        const NES_class& header = *report.header;
        object["format"] = format_name(header);
        // The true bytes, so that a zero byte and a "." differ.
        const std::string bytes = raw_header_string(header);
        // Read as Latin-1, each byte is a character of its own, so a signature of arbitrary bytes
        // still makes valid JSON text.
        object["signature"] = latin1_to_utf8(bytes.substr(0, layout::signature_size));
        object["header"] = hex_pairs(bytes);
        object["mapper"] = header.mapper;
        const nes2_info& nes2 = header.nes2;
        object["submapper"] = nes2_field(header, nes2.submapper);
        // Names exist for mappers 0-255 only; NES 2.0 numbers reach 4095.
        if (header.mapper < mapper_count)
            object["mapper_name"] =
                std::string(mapper_names[static_cast<std::size_t>(header.mapper)]);
        else
            object["mapper_name"] = nullptr;
        object["prg_kb"] = header.prg_kb;
        object["chr_kb"] = header.chr_kb;
        // NES 2.0 sizes need not be whole KB.
        object["prg_bytes"] = header.prg_bytes;
        object["chr_bytes"] = header.chr_bytes;
        object["ram_kb"] = header.ram_kb;
        object["prg_ram_bytes"] = nes2_field(header, nes2.prg_ram_bytes);
        object["prg_nvram_bytes"] = nes2_field(header, nes2.prg_nvram_bytes);
        object["chr_ram_bytes"] = nes2_field(header, nes2.chr_ram_bytes);
        object["chr_nvram_bytes"] = nes2_field(header, nes2.chr_nvram_bytes);
        object["mirroring"] = mirroring_text(header.mirroring);
        object["battery"] = header.battery;
        object["trainer"] = header.trainer;
        object["four_screen"] = header.four_screen;
        object["vs_unisystem"] = header.vs_unisystem;
        object["playchoice"] = header.playchoice;
        object["region"] = region_name(header);
        // Taken from the NES 2.0 fields whatever the format is; that does no harm, since
        // nes2_field asks for the format before it looks at this.
        const bool vs_system = nes2.console == console_type::vs_system;
        object["console_type"] = nes2_field(header, console_name(nes2));
        object["vs_ppu"] = nes2_field(header, vs_ppu_name(nes2.vs_ppu_type), vs_system);
        object["vs_hardware"] =
            nes2_field(header, vs_hardware_name(nes2.vs_hardware_type), vs_system);
        object["misc_roms"] = nes2_field(header, nes2.misc_roms);
        object["expansion_device"] = nes2_field(header, nes2.expansion_device);
        object["dirty"] = header.dirty;
    }
    // Unlike the NES 2.0 fields, checksums and error are left out when there are none, not set to
    // null. Both error and the header's fields appear when only the data could not be read.
    if (report.checksums) {
        object["crc32"] = report.checksums->crc32;
        object["sha1"] = report.checksums->sha1;
    }
    if (!report.error.empty())
        object["error"] = report.error;
    return object;
}

std::string report_summary(const rom_report& report)
{
    // The error is not part of this text: a file whose header could not be read gives its path
    // line alone, and the failure stays in report.error.
    std::string text = path_for_terminal(report.path) + ":\n";
    if (report.header) {
        for (const std::string& line : summary_lines(header_summary_text(*report.header)))
            text += header_text_for_terminal(line) + '\n';
    }
    if (report.checksums) {
        text += "CRC32: " + report.checksums->crc32 + "\n";
        text += "SHA-1: " + report.checksums->sha1 + "\n";
    }
    return text;
}

std::string table_heading(bool checksums)
{
    // The widths must match the format string in table_row, gaps included: "Format" and two spaces
    // fill 8 columns, as "%-7s " does, and "CRC32" with five spaces fills 10, the 8 digits and a
    // gap of two.
    return std::string(
               "Format  Mapper  PRG KB  CHR KB  RAM KB  Mirroring   Flags  Region  Dirty  ") +
           (checksums ? "CRC32     " : "") + "Path\n";
}

std::string table_row(const rom_report& report, bool checksums)
{
    // An empty row stands for a file that has nothing complete to show. With checksums asked for,
    // a header alone is not enough, and the test also guards the two dereferences below.
    if (!report.header || (checksums && !report.checksums))
        return {};
    const NES_class& header = *report.header;
    // Fields that keep to their widths take 74 characters, which leaves room for some wider
    // numbers; snprintf cuts the text at the buffer's end. The path has no such bound, so it is
    // appended to the string instead.
    char fields[128];
    std::snprintf(fields, sizeof fields, "%-7s %6s  %6d  %6d  %6d  %-10s  %-5s  %-6s  %-5s  ",
                  format_name(header), mapper_text(header).c_str(), header.prg_kb, header.chr_kb,
                  header.ram_kb, mirroring_text(header.mirroring), flag_letters(header).c_str(),
                  region_name(header), header.dirty ? "yes" : "no");
    std::string row = fields;
    if (checksums) {
        row += report.checksums->crc32;
        row += "  ";
    }
    row += path_for_terminal(report.path);
    row += '\n';
    return row;
}

} // namespace zeziver::cli
