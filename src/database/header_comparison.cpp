// Field by field comparison of a header with a database entry.
#include "database/header_comparison.h"

#include "editor/nes2_record.h"
#include "header/nes2_names.h"
#include "platform/io_error.h"

namespace zeziver {

namespace {

// Compares a header with database entries by turning both sides of a field into display text and
// recording the fields whose texts differ. For a ROM file, the checksums of its data select the
// candidate entries, each is compared with the header, and the one with the fewest differences is
// kept and can be written out as summary lines. A match points into the database, so the database
// must outlive it and take no further entries meanwhile. A size of 0 reads "none", 8192 reads "8
// KB" and 100 reads "100 bytes".
std::string size_text(std::int64_t bytes)
{
    if (bytes == 0)
        return "none";
    if (bytes % 1024 == 0)
        return std::to_string(bytes / 1024) + " KB";
    return std::to_string(bytes) + " bytes";
}

const char* yes_no(bool value)
{
    return value ? "yes" : "no";
}

const char* mirroring_text(board_mirroring mirroring)
{
    switch (mirroring) {
    case board_mirroring::horizontal:
        return "horizontal";
    case board_mirroring::vertical:
        return "vertical";
    // Four-screen leaves the switch so that the function ends in a return on every path.
    case board_mirroring::four_screen:
        break;
    }
    return "four-screen";
}

// Four-screen is asked first because it overrides whatever the horizontal or vertical setting
// says.
board_mirroring mirroring_of(const NES_class& header)
{
    if (header.four_screen)
        return board_mirroring::four_screen;
    return has_vertical_mirroring(header) ? board_mirroring::vertical : board_mirroring::horizontal;
}

// console_name wants a whole nes2_info, so one is made with its other fields at their defaults.
std::string console_text(console_type console)
{
    nes2_info info;
    info.console = console;
    return console_name(info);
}

// A NES 2.0 header holds RAM sizes as 64 << n bytes: the entry's size as it would be written.
std::int64_t nes2_ram(std::int64_t bytes)
{
    // Going to the shift and back gives what a header can really hold: 8192 is 64 << 7 and returns
    // unchanged. A size that is no such value may come back different, and comparing it raw would
    // report a difference that no written header could remove.
    return ram_bytes_of_shift(ram_shift_of(static_cast<int>(bytes)));
}

// Collects the differences in the order the fields are added, which is also the order the summary
// shows them in.
class comparison {
  public:
    void add(const char* field, const std::string& header, const std::string& database)
    {
        if (header != database)
            differences.push_back({field, header, database});
    }
    // Comparing the texts loses nothing, since two different sizes never give the same text.
    void add_size(const char* field, std::int64_t header, std::int64_t database)
    {
        add(field, size_text(header), size_text(database));
    }

    std::vector<field_difference> differences;
};

// NES 2.0 states four RAM sizes and each is compared by itself. An iNES header has one number,
// which is held against RAM and NVRAM together: ram_kb of 8 agrees with an entry of no RAM and
// 8192 bytes of NVRAM.
void compare_ram(const NES_class& header, const cartridge_entry& entry, comparison& result)
{
    if (header.format == header_format::nes2) {
        const nes2_info& nes2 = header.nes2;
        result.add_size("PRG RAM", nes2.prg_ram_bytes, nes2_ram(entry.prg_ram_bytes));
        result.add_size("PRG NVRAM", nes2.prg_nvram_bytes, nes2_ram(entry.prg_nvram_bytes));
        result.add_size("CHR RAM", nes2.chr_ram_bytes, nes2_ram(entry.chr_ram_bytes));
        result.add_size("CHR NVRAM", nes2.chr_nvram_bytes, nes2_ram(entry.chr_nvram_bytes));
    } else if (header.ram_kb != 0) {
        result.add_size("PRG RAM", std::int64_t{header.ram_kb} * 1024,
                        entry.prg_ram_bytes + entry.prg_nvram_bytes);
    }
}

// The iNES branches compare only values such a header can express; an entry with another region or
// console adds no difference. The literals "NTSC" and "PAL" must match the wording of timing_name,
// or equal regions would be reported as different.
void compare_system(const NES_class& header, const cartridge_entry& entry, comparison& result)
{
    const bool nes2 = header.format == header_format::nes2;
    if (entry.timing) {
        if (nes2)
            result.add("region", timing_name(header.nes2.timing), timing_name(*entry.timing));
        else if (*entry.timing == cpu_ppu_timing::ntsc || *entry.timing == cpu_ppu_timing::pal)
            result.add("region", header.ntsc ? "NTSC" : "PAL", timing_name(*entry.timing));
    }
    if (entry.console) {
        if (nes2)
            result.add("console", console_name(header.nes2), console_text(*entry.console));
        else if (*entry.console == console_type::nes_famicom ||
                 *entry.console == console_type::vs_system)
            result.add("console",
                       console_text(header.vs_unisystem ? console_type::vs_system
                                                        : console_type::nes_famicom),
                       console_text(*entry.console));
    }
}

} // namespace

// ROM sizes and battery are compared for every entry, as they have no unset state: a size the
// entry lacks is 0 and shows as "none". The remaining fields depend on what the entry gives and on
// the header's format.
std::vector<field_difference> compare_header(const NES_class& header, const cartridge_entry& entry)
{
    comparison result;
    if (entry.mapper)
        result.add("mapper", std::to_string(header.mapper), std::to_string(*entry.mapper));
    if (entry.submapper && header.format == header_format::nes2)
        result.add("submapper", std::to_string(header.nes2.submapper),
                   std::to_string(*entry.submapper));
    result.add_size("PRG ROM", header.prg_bytes, entry.prg_bytes);
    result.add_size("CHR ROM", header.chr_bytes, entry.chr_bytes);
    compare_ram(header, entry, result);
    result.add("battery", yes_no(header.battery), yes_no(entry.battery));
    if (entry.mirroring)
        result.add("mirroring", mirroring_text(mirroring_of(header)),
                   mirroring_text(*entry.mirroring));
    compare_system(header, entry, result);
    // The move is spelled out because returning a member of a local object would otherwise copy
    // the vector.
    return std::move(result.differences);
}

std::optional<database_match> find_match(const cartridge_database& database,
                                         const NES_class& header, const rom_checksums& sums)
{
    std::optional<database_match> best;
    for (const cartridge_entry* entry : database.entries_of(sums)) {
        database_match match{entry, compare_header(header, *entry)};
        // The strict comparison keeps the earlier entry on a tie: with 2, 1 and 1 differences the
        // second entry wins.
        if (!best || match.differences.size() < best->differences.size())
            best = std::move(match);
    }
    return best;
}

std::optional<database_match> find_rom_match(const cartridge_database& database,
                                             const std::string& path, const NES_class& header)
{
    // With nothing to look up, the answer is given before the ROM's data is read for its
    // checksums.
    if (database.empty())
        return std::nullopt;
    try {
        return find_match(database, header, file_checksums(path, header));
    } catch (const io_error&) {
        // Only a failed read becomes "no match"; other exceptions pass on to the caller.
        return std::nullopt;
    }
}

std::string entry_name(const cartridge_entry& entry)
{
    return entry.board.empty() ? entry.title : entry.board;
}

std::string database_summary_text(const database_match& match)
{
    const cartridge_entry& entry = *match.entry;
    // The text always opens with one line about the entry, so an entry with neither board nor
    // title still tells the user that the data is known.
    std::string text = !entry.board.empty()   ? "Board: " + entry.board + "\r\n"
                       : !entry.title.empty() ? "Title: " + entry.title + "\r\n"
                                              : "In database\r\n";
    if (match.differences.empty())
        return text + "Header agrees\r\n";
    for (const field_difference& difference : match.differences)
        text += "Database: " + difference.field + " " + difference.database + ", header " +
                difference.header + "\r\n";
    return text;
}

} // namespace zeziver
