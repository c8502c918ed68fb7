// The playable multicart's rules: which games the board runs, their latch values, the header.
#include "tools/multicart_plan.h"

#include "header/nes2_names.h"
#include "header/rom_size.h"
#include "platform/paths.h"
#include "platform/refusal.h"
#include "tools/chip_table.h"
#include "tools/menu_program.h"

#include <algorithm>
#include <cstddef>
#include <set>

namespace zeziver {

namespace {

// Checks whether a list of games can share one mapper 225 ROM, lays them out in slots, and encodes
// the result as a header and a filled-in menu. plan_multicart() does the checking and throws a
// refusal instead of returning a partial plan. cart_header() and cart_menu() then turn the plan
// into bytes without checking its values again, so give them a plan that came from there. Headers
// and games are paired by index, and game i goes to slot i + 1 because the menu holds slot 0.
cpu_ppu_timing game_timing(const NES_class& game)
{
    // The older header format can tell just NTSC and PAL apart.
    if (game.format == header_format::nes2)
        return game.nes2.timing;
    return game.ntsc ? cpu_ppu_timing::ntsc : cpu_ppu_timing::pal;
}

// The games' one timing; games made for every region go with any.
void choose_timing(multicart_plan& plan, const std::vector<NES_class>& headers)
{
    // A set, so equal timings count once. NTSC games with a multiple-region one give NTSC; NTSC
    // with PAL gives multiple and sets mixed_timing. When no game asks for a certain timing, the
    // result is NTSC.
    std::set<cpu_ppu_timing> wanted;
    for (const NES_class& game : headers)
        if (game_timing(game) != cpu_ppu_timing::multiple)
            wanted.insert(game_timing(game));
    plan.mixed_timing = wanted.size() > 1;
    if (wanted.size() == 1)
        plan.timing = *wanted.begin();
    else
        plan.timing = wanted.empty() ? cpu_ppu_timing::ntsc : cpu_ppu_timing::multiple;
}

// The highest number of games beside the menu whose slots the latch reaches.
int reachable_games(int prg_slot_kb, int chr_slot_kb)
{
    // Stops at the first slot out of reach, since games fill the slots without gaps. Slots of 32
    // KB PRG and 8 KB CHR end at slot 32, where the PRG bank is 64 and the CHR bank 32, so 31
    // games fit. With 16 KB CHR the banks stay equal and the menu's 63 entries are the limit.
    int slot = cart_menu_slot + 1;
    while (slot <= static_cast<int>(menu_max_entries) &&
           cart_latch_address(slot, prg_slot_kb, chr_slot_kb, false) != 0)
        ++slot;
    return slot - 1;
}

void refuse_large_chip(const char* part, int chip_kb, int largest_kb)
{
    if (chip_kb > largest_kb)
        throw refusal(std::string("The ") + part + " chip of " + std::to_string(chip_kb) +
                      " KB is larger than mapper 225 reaches (" + std::to_string(largest_kb) +
                      " KB): choose a smaller chip for a playable ROM");
}

} // namespace

// Returns the first problem found. The text continues the sentence plan_multicart() begins, hence
// the lower case and no full stop.
std::string cart_game_problem(const NES_class& game)
{
    if (game.mapper != 0)
        return "it uses mapper " + std::to_string(game.mapper) +
               ", the board runs NROM (mapper 0) games only";
    if (game.chr_bytes == 0)
        return "it has CHR RAM, the board has CHR ROM only";
    if (game.trainer)
        return "it has a trainer, which the board cannot load";
    if (game.four_screen)
        return "it needs four-screen name tables, the board has two";
    // RAM is given in different header fields by the two formats, so each of them has to be empty.
    if (game.battery || game.ram_kb > 0 || game.nes2.prg_ram_bytes > 0 ||
        game.nes2.prg_nvram_bytes > 0)
        return "it needs PRG RAM, the board has none";
    // Compares bytes, so a size that is no whole number of KB cannot round to a fitting one.
    if (game.prg_bytes != 16 * 1024 && game.prg_bytes != 32 * 1024)
        return "its PRG ROM of " + size_name(game.prg_bytes) + " is no NROM size (16 or 32 KB)";
    if (game.chr_bytes != 8 * 1024)
        return "its CHR ROM of " + size_name(game.chr_bytes) + " is no NROM size (8 KB)";
    return {};
}

std::string default_menu_name(const std::string& path)
{
    std::string name = name_of(path);
    // The ending goes before menu_text() cuts the name, or it would use up some of the 28
    // characters.
    if (has_nes_extension(name))
        name.resize(name.size() - 4);
    return menu_text(name);
}

std::string menu_text(const std::string& text)
{
    std::string shown;
    for (const char c : text.substr(0, menu_name_width)) {
        if (c >= 'a' && c <= 'z')
            shown += static_cast<char>(c - 'a' + 'A');
        else if (c >= 0x20 && c <= 0x5F)
            shown += c;
        else
            shown += '?';
    }
    return shown;
}

std::uint16_t cart_latch_address(int slot, int prg_slot_kb, int chr_slot_kb, bool horizontal)
{
    // Counts in the board's units, 16 KB for PRG and 8 KB for CHR: slot 3 of 32 KB PRG starts at
    // bank 6. The wide type keeps the product from overflowing.
    const long long prg_bank = static_cast<long long>(slot) * (prg_slot_kb / 16);
    const long long chr_bank = static_cast<long long>(slot) * (chr_slot_kb / 8);
    // H is bit 6 of both banks, so both must agree on it.
    if (prg_bank >= 128 || chr_bank >= 128 || (prg_bank >> 6) != (chr_bank >> 6))
        return 0;
    // PRG bank 66 and CHR bank 66 share H = 1 and leave 2 each: 0x4000 | 0x0080 | 0x0002 = 0x4082.
    const auto latch =
        static_cast<unsigned>(((prg_bank >> 6) << 14) | ((prg_bank & 63) << 6) | (chr_bank & 63));
    // That example becomes 0xC082, or 0xE082 with horizontal mirroring. The 0x8000 bit is set in
    // each address returned here, which leaves 0 free to mean out of reach.
    return static_cast<std::uint16_t>(0x8000u | latch | (horizontal ? cart_horizontal_bit : 0u));
}

multicart_plan plan_multicart(const multigame_state& state, const std::vector<NES_class>& headers)
{
    if (!multicart_available())
        throw refusal("This build has no multicart menu: it was made without cc65");
    for (std::size_t i = 0; i < headers.size(); ++i)
        if (const std::string problem = cart_game_problem(headers[i]); !problem.empty())
            throw refusal("\"", state.games[i], "\" cannot go into a playable ROM: " + problem);

    multicart_plan plan;
    // Shortened and converted here, as cart_menu() copies the title without a length check.
    plan.title = menu_text(state.title.empty() ? std::string(default_cart_title) : state.title);
    plan.prg_slot_kb = multigame_slot_kb(state, chip_list::prg);
    plan.chr_slot_kb = multigame_slot_kb(state, chip_list::chr);
    plan.prg_chip_kb = chip_bytes(chip_list::prg, state.prg_row) / 1024;
    plan.chr_chip_kb = chip_bytes(chip_list::chr, state.chr_row) / 1024;
    refuse_large_chip("PRG", plan.prg_chip_kb, cart_largest_prg_kb);
    refuse_large_chip("CHR", plan.chr_chip_kb, cart_largest_chr_kb);
    // Has to use the same slot sizes as the latch addresses below, so that none of them comes out
    // as 0.
    const int reachable = reachable_games(plan.prg_slot_kb, plan.chr_slot_kb);
    if (static_cast<int>(headers.size()) > reachable)
        throw refusal("Too many games for a playable ROM: with slots of " +
                      std::to_string(plan.prg_slot_kb) + " KB PRG and " +
                      std::to_string(plan.chr_slot_kb) + " KB CHR mapper 225 reaches " +
                      std::to_string(reachable) + " games beside the menu, the list has " +
                      std::to_string(headers.size()));

    for (std::size_t i = 0; i < headers.size(); ++i) {
        cart_game game;
        game.path = state.games[i];
        // The list of names may be shorter than the list of games; a missing or empty name falls
        // back to the file's.
        const bool named = i < state.names.size() && !state.names[i].empty();
        game.name = named ? menu_text(state.names[i]) : default_menu_name(game.path);
        game.slot = cart_menu_slot + 1 + static_cast<int>(i);
        // Two arrangements are left at this point, since four-screen games were refused above.
        game.horizontal = !has_vertical_mirroring(headers[i]);
        game.latch_address =
            cart_latch_address(game.slot, plan.prg_slot_kb, plan.chr_slot_kb, game.horizontal);
        plan.games.push_back(game);
    }
    choose_timing(plan, headers);
    return plan;
}

// Mapper 225 is 0xE1, so byte 6 becomes 0x10 and byte 7 becomes 0xE8 with the format mark.
std::array<unsigned char, 16> cart_header(const multicart_plan& plan)
{
    std::array<unsigned char, 16> header{'N', 'E', 'S', 0x1A};
    // The largest chips give 128 units in both size bytes, so the high size bits in byte 9 can
    // stay zero.
    header[4] = static_cast<unsigned char>(plan.prg_chip_kb / 16);
    header[5] = static_cast<unsigned char>(plan.chr_chip_kb / 8);
    // Byte 6: mapper bits 0-3; the mirroring bit stays clear, the latch sets the mirroring.
    header[6] = static_cast<unsigned char>((cart_mapper & 0x0F) << 4);
    // Byte 7: mapper bits 4-7 and the NES 2.0 mark.
    header[7] = static_cast<unsigned char>((cart_mapper & 0xF0) | 0x08);
    // Written as the enum's number, so the values of cpu_ppu_timing have to remain those of the
    // NES 2.0 timing byte.
    header[12] = static_cast<unsigned char>(plan.timing);
    return header;
}

std::vector<unsigned char> cart_menu(const multicart_plan& plan)
{
    const std::span<const unsigned char> program = menu_program();
    std::vector<unsigned char> menu(program.begin(), program.end());
    // The size is compared first, so the mark is not read from a menu that is too short and the
    // offsets below stay inside.
    if (menu.size() != menu_prg_bytes + menu_chr_bytes ||
        !std::equal(menu_magic.begin(), menu_magic.end(), menu.begin()))
        throw refusal("The multicart menu of this build is damaged");
    // Blanks the full width first, so nothing of the assembled text shows behind a shorter one.
    // The text must not exceed menu_name_width, which menu_text() ensures; a longer one would run
    // into the next entry.
    auto put_text = [&](std::size_t offset, const std::string& text) {
        std::fill_n(menu.begin() + static_cast<std::ptrdiff_t>(offset), menu_name_width, ' ');
        std::copy(text.begin(), text.end(), menu.begin() + static_cast<std::ptrdiff_t>(offset));
    };
    // Fits one byte, as reachable_games() stops at 63.
    menu[menu_count_offset] = static_cast<unsigned char>(plan.games.size());
    put_text(menu_title_offset, plan.title);
    for (std::size_t i = 0; i < plan.games.size(); ++i) {
        // Entries are 30 bytes from offset 33, so the second game starts at 63. Its latch address
        // goes low byte first: 0xC082 is stored as 0x82, 0xC0.
        const std::size_t entry = menu_entries_offset + i * menu_entry_size;
        menu[entry] = static_cast<unsigned char>(plan.games[i].latch_address & 0xFF);
        menu[entry + 1] = static_cast<unsigned char>(plan.games[i].latch_address >> 8);
        put_text(entry + 2, plan.games[i].name);
    }
    return menu;
}

std::string timing_text(cpu_ppu_timing timing)
{
    return timing == cpu_ppu_timing::multiple ? "multiple-region" : timing_name(timing);
}

} // namespace zeziver
