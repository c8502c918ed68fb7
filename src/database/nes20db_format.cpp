// The NES 2.0 header database: one <game> per dump, its title in a comment, each header field
// in an element of its own with sizes in bytes.
#include "database/database_formats.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <zlib.h>

namespace zeziver::database_format {

namespace {

// Reads the NES 2.0 header database, making one entry of each game and dropping those for which no
// CRC32 key can be had. Sizes are read before the keys, because joining the checksums of PRG and
// CHR needs the CHR length. Absent elements and attributes need no tests of their own: pugixml
// answers them with empty nodes and empty text, which the number reader refuses. The limit passed
// here must fit an int, as the value is narrowed to one.
std::optional<int> small_number(const pugi::xml_node& node, const char* name, int limit)
{
    const auto value = number(node.attribute(name).value(), limit);
    if (!value)
        return std::nullopt;
    return static_cast<int>(*value);
}

// A missing, malformed or too large size becomes 0, the same as a part the cartridge does not
// have.
std::int64_t size_of(const pugi::xml_node& game, const char* name, std::int64_t limit)
{
    return number(game.child(name).attribute("size").value(), limit).value_or(0);
}

// The comment holds the dump's file name, perhaps with its folders: the title is its last
// part without ".nes".
std::string title_of(const pugi::xml_node& game)
{
    // Only the first comment counts, even if it leaves an empty title. "Games\Foo (USA).nes" gives
    // "Foo (USA)".
    for (const pugi::xml_node& child : game.children()) {
        if (child.type() != pugi::node_comment)
            continue;
        std::string_view title = child.value();
        // Either kind of slash ends a folder name, and the last one of both kinds is taken.
        if (const auto slash = title.find_last_of("\\/"); slash != std::string_view::npos)
            title.remove_prefix(slash + 1);
        while (!title.empty() && title.front() == ' ')
            title.remove_prefix(1);
        while (!title.empty() && title.back() == ' ')
            title.remove_suffix(1);
        // Spaces are already gone here, so a trailing one cannot hide the suffix. The length test
        // leaves a name that is nothing but ".nes" as it is.
        if (title.size() > 4 && (title.ends_with(".nes") || title.ends_with(".NES")))
            title.remove_suffix(4);
        return std::string(title);
    }
    return {};
}

// The key is the CRC32 of PRG and CHR together: <rom> gives it, else it follows from the
// CRC32s of the two parts (no SHA-1 then, unless there is no CHR ROM).
void read_keys(const pugi::xml_node& game, cartridge_entry& entry)
{
    // Once <rom> is present it alone decides: an unreadable CRC32 in it is not made up for from
    // the two parts.
    if (const pugi::xml_node rom = game.child("rom")) {
        entry.crc32 = crc32_text(rom.attribute("crc32").value());
        entry.sha1 = sha1_text(rom.attribute("sha1").value());
        return;
    }
    const pugi::xml_node prg = game.child("prgrom");
    const pugi::xml_node chr = game.child("chrrom");
    entry.crc32 = crc32_text(prg.attribute("crc32").value());
    // Without CHR ROM the PRG data is all the data, so its own checksums are the keys.
    if (!chr) {
        entry.sha1 = sha1_text(prg.attribute("sha1").value());
        return;
    }
    const std::string chr_crc = crc32_text(chr.attribute("crc32").value());
    // Clearing the key makes read_game drop the entry. Otherwise the CRC32 of PRG alone would
    // stand as the key of the whole data.
    if (entry.crc32.empty() || chr_crc.empty()) {
        entry.crc32.clear();
        return;
    }
    // crc32_combine gives the CRC32 of PRG followed by CHR from the two values and the length of
    // the second part. Neither std::stoul can throw, as both texts are exactly 8 hex digits by
    // now.
    const auto combined = crc32_combine(std::stoul(entry.crc32, nullptr, 16),
                                        std::stoul(chr_crc, nullptr, 16), entry.chr_bytes);
    // Eight digits and the terminating zero. The padding matters because keys are compared as
    // text: 1A2Bh must be written "00001A2B".
    char text[9];
    std::snprintf(text, sizeof text, "%08lX", static_cast<unsigned long>(combined));
    entry.crc32 = text;
}

// Values that cannot be read stay unset and are later not compared. A mirroring other than H, V or
// 4 is such a value, while a battery attribute other than "1" means no battery.
void read_pcb(const pugi::xml_node& pcb, cartridge_entry& entry)
{
    entry.mapper = small_number(pcb, "mapper", entry_mapper_limit);
    entry.submapper = small_number(pcb, "submapper", entry_submapper_limit);
    entry.battery = std::string_view(pcb.attribute("battery").value()) == "1";
    const std::string_view mirroring = pcb.attribute("mirroring").value();
    if (mirroring == "H")
        entry.mirroring = board_mirroring::horizontal;
    else if (mirroring == "V")
        entry.mirroring = board_mirroring::vertical;
    else if (mirroring == "4")
        entry.mirroring = board_mirroring::four_screen;
}

void read_game(const pugi::xml_node& game, database_contents& contents)
{
    cartridge_entry entry;
    entry.title = title_of(game);
    entry.prg_bytes = size_of(game, "prgrom", entry_rom_limit);
    entry.chr_bytes = size_of(game, "chrrom", entry_rom_limit);
    read_keys(game, entry);
    // The remaining fields are not worth reading without a key. The game has been counted by then,
    // so games can exceed the number of entries added.
    if (entry.crc32.empty())
        return;
    entry.prg_ram_bytes = size_of(game, "prgram", entry_ram_limit);
    entry.prg_nvram_bytes = size_of(game, "prgnvram", entry_ram_limit);
    entry.chr_ram_bytes = size_of(game, "chrram", entry_ram_limit);
    entry.chr_nvram_bytes = size_of(game, "chrnvram", entry_ram_limit);
    read_pcb(game.child("pcb"), entry);

    const pugi::xml_node console = game.child("console");
    // The number is cast straight to the enum, so console_type has to number its values as the
    // database does; the limit of 3 keeps larger ones out. The region below works the same way.
    if (const auto type = small_number(console, "type", 3))
        entry.console = static_cast<console_type>(*type);
    if (const auto region = small_number(console, "region", 3))
        entry.timing = static_cast<cpu_ppu_timing>(*region);
    // Without a <vs> element both types stay unset, which fits_ines takes as a plain VS System or
    // none.
    if (const pugi::xml_node vs = game.child("vs")) {
        entry.vs_hardware_type = small_number(vs, "hardware", 15);
        entry.vs_ppu_type = small_number(vs, "ppu", 15);
    }
    // Not tied to the console type: a game without an <expansion> element leaves the device unset.
    entry.expansion_device = small_number(game.child("expansion"), "type", 63);
    contents.entries.push_back(std::move(entry));
}

} // namespace

void read_nes20db(const pugi::xml_node& root, database_contents& contents)
{
    for (const pugi::xml_node& game : root.children("game")) {
        ++contents.games;
        read_game(game, contents);
    }
}

} // namespace zeziver::database_format
