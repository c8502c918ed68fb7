// The Nestopia cartridge database: one <cartridge> (or <arcade> for VS System and PlayChoice
// boards) per dump, its <board> listing the chips with sizes such as "128k".
#include "database/board_knowledge.h"
#include "database/database_formats.h"

#include <string_view>

namespace zeziver::database_format {

namespace {

// "128k" is 128 KB; a plain number counts bytes.
std::optional<std::int64_t> size_of(const pugi::xml_node& node, std::int64_t limit)
{
    std::string text = node.attribute("size").value();
    std::int64_t unit = 1;
    if (!text.empty() && (text.back() == 'k' || text.back() == 'K')) {
        text.pop_back();
        unit = 1024;
    }
    const auto count = number(text.c_str(), limit / unit);
    if (!count)
        return std::nullopt;
    return *count * unit;
}

// The sum of the sizes of every child of that name, none when one is unreadable.
std::optional<std::int64_t> total_size(const pugi::xml_node& board, const char* name,
                                       std::int64_t limit)
{
    std::int64_t total = 0;
    for (const pugi::xml_node& part : board.children(name)) {
        const auto size = size_of(part, limit - total);
        if (!size)
            return std::nullopt;
        total += *size;
    }
    return total;
}

bool flag(const pugi::xml_node& node, const char* name)
{
    return std::string_view(node.attribute(name).value()) == "1";
}

void read_system(std::string_view system, cartridge_entry& entry)
{
    if (system == "NES-NTSC" || system == "Famicom") {
        entry.console = console_type::nes_famicom;
        entry.timing = cpu_ppu_timing::ntsc;
    } else if (system.starts_with("NES-PAL")) {
        entry.console = console_type::nes_famicom;
        entry.timing = cpu_ppu_timing::pal;
    } else if (system == "Dendy") {
        entry.console = console_type::nes_famicom;
        entry.timing = cpu_ppu_timing::dendy;
    } else if (system.starts_with("VS-")) {
        entry.console = console_type::vs_system;
        entry.timing = cpu_ppu_timing::ntsc;
    } else if (system == "Playchoice-10") {
        entry.console = console_type::playchoice;
        entry.timing = cpu_ppu_timing::ntsc;
    }
}

// Battery-backed work RAM is NVRAM; a chip with a battery keeps the board's work RAM too.
void read_work_ram(const pugi::xml_node& board, cartridge_entry& entry)
{
    bool chip_battery = false;
    for (const pugi::xml_node& chip : board.children("chip")) {
        if (const std::string_view type = chip.attribute("type").value(); !type.empty())
            entry.chips.emplace_back(type);
        chip_battery = chip_battery || flag(chip, "battery");
    }
    for (const pugi::xml_node& ram : board.children("wram")) {
        const auto size = size_of(ram, entry_ram_limit);
        if (!size)
            continue;
        if (flag(ram, "battery"))
            entry.prg_nvram_bytes += *size;
        else
            entry.prg_ram_bytes += *size;
    }
    entry.battery = chip_battery || entry.prg_nvram_bytes > 0;
    if (chip_battery && entry.prg_nvram_bytes == 0)
        std::swap(entry.prg_ram_bytes, entry.prg_nvram_bytes);
}

// Video RAM is CHR RAM or the nametable RAM of four-screen mirroring, as the board table says.
// Left out, it is the usual 8 KB of CHR RAM of a board without CHR ROM, which goes without
// saying: left open, never compared nor written away. Beside CHR ROM on a board the table does
// not know, it says nothing either way.
void read_video_ram(const pugi::xml_node& board, cartridge_entry& entry)
{
    entry.chr_ram_bytes.reset();
    const auto video = total_size(board, "vram", entry_ram_limit);
    if (!video)
        return;
    const std::optional<video_ram_use> use = video_ram_use_of(entry.mapper, entry.board);
    const bool chr_rom = entry.chr_bytes > 0;
    if (*video == 0) {
        if (chr_rom ? use != video_ram_use::chr_ram : use == video_ram_use::no_chr_ram)
            entry.chr_ram_bytes = 0;
        return;
    }
    constexpr std::int64_t nametable_ram = 4 * 1024;
    constexpr std::int64_t chr_ram_unit = 8 * 1024;
    if (chr_rom && use != video_ram_use::chr_ram) {
        if (use == video_ram_use::nametable_ram && *video <= nametable_ram) {
            entry.chr_ram_bytes = 0;
            entry.mirroring = board_mirroring::four_screen;
        }
        return;
    }
    entry.chr_ram_bytes = *video;
    // Beyond whole 8 KB of CHR RAM, 4 KB more are the nametables of a four-screen board.
    if (*video > chr_ram_unit && *video % chr_ram_unit == nametable_ram) {
        *entry.chr_ram_bytes -= nametable_ram;
        if (use == video_ram_use::nametable_ram)
            entry.mirroring = board_mirroring::four_screen;
    }
}

void read_cartridge(const pugi::xml_node& cartridge, database_contents& contents)
{
    cartridge_entry entry;
    entry.crc32 = crc32_text(cartridge.attribute("crc").value());
    if (entry.crc32.empty())
        return;
    entry.sha1 = sha1_text(cartridge.attribute("sha1").value());
    read_system(cartridge.attribute("system").value(), entry);

    const pugi::xml_node board = cartridge.child("board");
    entry.board = board.attribute("type").value();
    if (const auto mapper = number(board.attribute("mapper").value(), entry_mapper_limit))
        entry.mapper = static_cast<int>(*mapper);
    entry.prg_bytes = total_size(board, "prg", entry_rom_limit).value_or(0);
    entry.chr_bytes = total_size(board, "chr", entry_rom_limit).value_or(0);
    read_work_ram(board, entry);
    // The solder pads fix the mirroring: "H" joins the nametables side by side, which is
    // vertical mirroring; "V" stacks them, horizontal mirroring.
    if (const pugi::xml_node pad = board.child("pad")) {
        if (flag(pad, "h"))
            entry.mirroring = board_mirroring::vertical;
        else if (flag(pad, "v"))
            entry.mirroring = board_mirroring::horizontal;
    }
    read_video_ram(board, entry);
    entry.source = entry_source::nestopia;
    contents.entries.push_back(std::move(entry));
}

} // namespace

void read_nestopia(const pugi::xml_node& root, database_contents& contents)
{
    for (const pugi::xml_node& game : root.children("game")) {
        ++contents.games;
        for (const pugi::xml_node& dump : game.children()) {
            const std::string_view kind = dump.name();
            if (kind == "cartridge" || kind == "arcade")
                read_cartridge(dump, contents);
        }
    }
}

} // namespace zeziver::database_format
