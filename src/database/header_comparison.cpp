// Field by field comparison of a header with a database entry.
#include "database/header_comparison.h"

#include "database/field_text.h"
#include "editor/nes2_record.h"
#include "header/nes2_names.h"
#include "platform/io_error.h"

namespace zeziver {

namespace {

namespace text = field_text;

board_mirroring mirroring_of(const NES_class& header)
{
    // Four-screen wins over the vertical bit: a header with both set is compared as four_screen,
    // and the other bit is not looked at.
    if (header.four_screen)
        return board_mirroring::four_screen;
    return has_vertical_mirroring(header) ? board_mirroring::vertical : board_mirroring::horizontal;
}

// A NES 2.0 header holds RAM sizes as 64 << n bytes: the entry's size as it would be written.
std::int64_t nes2_ram(std::int64_t bytes)
{
    // The round trip through the shift gives the database's size the same rounding a written
    // header gets. Without it, a size that 64 << n cannot hold exactly would differ from every NES
    // 2.0 header, even one made from this entry.
    return ram_bytes_of_shift(ram_shift_of(static_cast<int>(bytes)));
}

// Gathers the differences in the order the add calls come, which is also the order the summary
// lists them in.
class comparison {
  public:
    void add(const char* field, const std::string& header, const std::string& database)
    {
        // The values are compared as the user reads them, so two that are worded alike are no
        // difference, and a reported line cannot show the same text on both sides.
        if (header != database)
            differences.push_back({field, header, database});
    }
    void add_size(const char* field, std::int64_t header, std::int64_t database)
    {
        add(field, text::size(header), text::size(database));
    }

    std::vector<field_difference> differences;
};

void compare_ram(const NES_class& header, const cartridge_entry& entry, comparison& result)
{
    // NES 2.0 states RAM with and without a battery apart, so each kind is compared by itself
    // here, where the iNES case below can only compare a sum.
    if (header.format == header_format::nes2) {
        const nes2_info& nes2 = header.nes2;
        result.add_size("PRG RAM", nes2.prg_ram_bytes, nes2_ram(entry.prg_ram_bytes));
        result.add_size("PRG NVRAM", nes2.prg_nvram_bytes, nes2_ram(entry.prg_nvram_bytes));
        // An empty optional leaves CHR RAM open, but a 0 in it is a statement that the board has
        // none and is compared like any other size.
        if (entry.chr_ram_bytes)
            result.add_size("CHR RAM", nes2.chr_ram_bytes, nes2_ram(*entry.chr_ram_bytes));
        result.add_size("CHR NVRAM", nes2.chr_nvram_bytes, nes2_ram(entry.chr_nvram_bytes));
        // The iNES rules below read ram_kb and assume CHR RAM from missing CHR ROM, neither of
        // which holds for a header that states its RAM sizes itself.
        return;
    }
    // The one iNES count does not tell battery RAM from the rest, so the entry's two sizes are
    // added. With ram_kb 8 and an entry of 0 RAM and 8192 NVRAM, both sides are 8192 and nothing
    // is reported.
    if (header.ram_kb != 0)
        result.add_size("PRG RAM", std::int64_t{header.ram_kb} * 1024,
                        entry.prg_ram_bytes + entry.prg_nvram_bytes);
    // Without CHR ROM an iNES header means 8 KB of CHR RAM, wrong for a board with none.
    if (header.chr_bytes == 0 && entry.chr_bytes == 0 && entry.chr_ram_bytes == 0)
        result.add_size("CHR RAM", layout::chr_unit, 0);
}

void compare_system(const NES_class& header, const cartridge_entry& entry, comparison& result)
{
    const bool nes2 = header.format == header_format::nes2;
    if (entry.timing) {
        // The iNES flag knows two regions only. For an entry with another timing neither value of
        // the flag could match, so a difference would be reported that no iNES header could
        // settle.
        if (nes2)
            result.add("region", text::region(header.nes2.timing), text::region(*entry.timing));
        else if (*entry.timing == cpu_ppu_timing::ntsc || *entry.timing == cpu_ppu_timing::pal)
            result.add("region", header.ntsc ? "NTSC" : "PAL", text::region(*entry.timing));
    }
    if (entry.console) {
        // Since add compares texts, console_name and text::console must word the same console
        // alike. For iNES the single VS flag decides between two consoles, and an entry for
        // another one is passed over.
        if (nes2)
            result.add("console", console_name(header.nes2), text::console(*entry.console));
        else if (*entry.console == console_type::nes_famicom ||
                 *entry.console == console_type::vs_system)
            result.add("console",
                       text::console(header.vs_unisystem ? console_type::vs_system
                                                         : console_type::nes_famicom),
                       text::console(*entry.console));
    }
}

} // namespace

std::vector<field_difference> compare_header(const NES_class& header, const cartridge_entry& entry)
{
    comparison result;
    if (entry.mapper)
        result.add("mapper", std::to_string(header.mapper), std::to_string(*entry.mapper));
    if (entry.submapper && header.format == header_format::nes2)
        result.add("submapper", std::to_string(header.nes2.submapper),
                   std::to_string(*entry.submapper));
    // ROM sizes, like the battery below, are not optional in the entry, so they are compared for
    // every entry, a size of 0 included.
    result.add_size("PRG ROM", header.prg_bytes, entry.prg_bytes);
    result.add_size("CHR ROM", header.chr_bytes, entry.chr_bytes);
    compare_ram(header, entry, result);
    result.add("battery", text::yes_no(header.battery), text::yes_no(entry.battery));
    if (entry.mirroring)
        result.add("mirroring", text::mirroring(mirroring_of(header)),
                   text::mirroring(*entry.mirroring));
    compare_system(header, entry, result);
    // A member of a local object is not moved on return by itself; without std::move the vector
    // would be copied.
    return std::move(result.differences);
}

std::optional<database_match> find_match(const cartridge_database& database,
                                         const NES_class& header, const rom_checksums& sums)
{
    const std::vector<const cartridge_entry*> entries = database.entries_of(sums);
    if (entries.empty())
        return std::nullopt;
    // From here on only the merged copy is used, so the match holds its entry by value and not the
    // pointers looked up above.
    merged_entry merged = merge_entries(entries);
    database_match match{std::move(merged.entry), {}, std::move(merged.conflicts)};
    // The comparison must read match.entry, because merged.entry has been moved from by now.
    match.differences = compare_header(header, match.entry);
    return match;
}

std::optional<database_match> find_rom_match(const cartridge_database& database,
                                             const std::string& path, const NES_class& header)
{
    // With nothing to look up in, the file is not read and no checksums are computed.
    if (database.empty())
        return std::nullopt;
    try {
        return find_match(database, header, file_checksums(path, header));
    } catch (const io_error&) {
        // Only io_error counts as no match; other exceptions go on to the caller.
        return std::nullopt;
    }
}

std::string entry_name(const cartridge_entry& entry)
{
    return entry.board.empty() ? entry.title : entry.board;
}

std::string difference_text(const field_difference& difference)
{
    return difference.field + ": header " + difference.header + ", database " + difference.database;
}

std::string conflict_text(const entry_conflict& conflict)
{
    // The value the merge used comes first, the one it passed over second, each after the name of
    // its database.
    return conflict.field + ": " + field_text::source(conflict.used_from) + " " + conflict.used +
           ", " + field_text::source(conflict.other_from) + " " + conflict.other;
}

std::string database_summary_text(const database_match& match)
{
    const std::size_t count = match.differences.size();
    std::string text = count == 0   ? "Database: agrees\r\n"
                       : count == 1 ? "Database: 1 difference\r\n"
                                    : "Database: " + std::to_string(count) + " differences\r\n";
    for (const field_difference& difference : match.differences)
        text += difference_text(difference) + "\r\n";
    // Only the names of the fields go into the summary, as in "mapper, mirroring"; conflict_text
    // gives the values. A field with two conflicts is named twice.
    if (!match.conflicts.empty()) {
        std::string fields;
        for (const entry_conflict& conflict : match.conflicts)
            fields += (fields.empty() ? "" : ", ") + conflict.field;
        text += "Databases disagree: " + fields + "\r\n";
    }
    const cartridge_entry& entry = match.entry;
    // Board and title each get a line when known, unlike entry_name, which falls back to the title
    // only without a board.
    if (!entry.board.empty())
        text += "Board: " + entry.board + "\r\n";
    if (!entry.title.empty())
        text += "Title: " + entry.title + "\r\n";
    return text;
}

} // namespace zeziver
