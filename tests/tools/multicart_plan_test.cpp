// The playable multicart: the games the board refuses, its slot limit, the latch values, the
// header, the padded images and the menu's slot, and the plain build unchanged without it.
#include "tools/multicart_plan.h"

#include "header/ines_header.h"
#include "platform/paths.h"
#include "platform/refusal.h"
#include "support/rom_image.h"
#include "support/temp_folder.h"
#include "tools/menu_program.h"
#include "tools/multigame_build.h"
#include "tools/multigame_fit.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zeziver {
namespace {

using testing::make_rom;
using testing::read_all;
using testing::rom_options;
using testing::temp_folder;

// A list of games together with the temporary folder that holds their files. The ROM paths in the
// state are valid only while the fixture lives.
struct cart_fixture {
    temp_folder folder;
    multigame_state state;

    // The option is set before a game can be added, because add_games refuses unsuitable games at
    // once when it is on.
    explicit cart_fixture(bool playable = true) { state.playable = playable; }

    std::string game(const std::string& name, rom_options options)
    {
        return folder.write(name, make_rom(options));
    }

    // Adds the games as the panel does, the chips fitted.
    void add(const std::vector<std::string>& paths)
    {
        // A failed ASSERT leaves only this helper, not the test that called it.
        const std::optional<refusal> refused = add_games(state, paths);
        ASSERT_FALSE(refused) << refused->what();
        fit_multi_chips(state);
    }

    // Reads the headers from disk on each call, in the current order of state.games, so that entry
    // i of the result belongs to game i even after games were moved.
    std::vector<NES_class> headers() const
    {
        std::vector<NES_class> read;
        for (const std::string& path : state.games)
            read.push_back(read_ines_header(path));
        return read;
    }

    multicart_plan plan() const { return plan_multicart(state, headers()); }
};

TEST(MulticartPlan, RefusesGamesTheBoardCannotRunNamingTheGameAndTheReason)
{
    // The reason is a fragment looked for in the refusal's message, so the rest of the wording may
    // change. The last two rows exceed one size each: 64 KB of PRG, and 16 KB of CHR beside an
    // acceptable 32 KB of PRG.
    const struct {
        const char* name;
        rom_options options;
        const char* reason;
    } cases[] = {
        {"chr_ram.nes", {.prg_kb = 32, .chr_kb = 0}, "it has CHR RAM"},
        {"mmc1.nes", {.prg_kb = 32, .chr_kb = 8, .mapper = 1}, "it uses mapper 1"},
        {"trainer.nes", {.prg_kb = 16, .chr_kb = 8, .trainer = true}, "it has a trainer"},
        {"four.nes", {.prg_kb = 16, .chr_kb = 8, .four_screen = true}, "four-screen"},
        {"battery.nes", {.prg_kb = 16, .chr_kb = 8, .battery = true}, "PRG RAM"},
        {"big.nes", {.prg_kb = 64, .chr_kb = 8}, "no NROM size"},
        {"chr16.nes", {.prg_kb = 32, .chr_kb = 16}, "no NROM size (8 KB)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built into a list while the option is off, then asked for as a playable ROM.
        cart_fixture cart(false);
        // The acceptable game comes first, so a refusal that simply named the first entry would
        // fail the path check below.
        cart.add(
            {cart.game("good.nes", {.prg_kb = 16, .chr_kb = 8}), cart.game(c.name, c.options)});
        // Switching the option on after the games are in the list gets past the check in add_games
        // and leaves the refusal to plan_multicart.
        cart.state.playable = true;
        fit_multi_chips(cart.state);
        try {
            cart.plan();
            ADD_FAILURE() << "not refused";
        } catch (const refusal& refused) {
            EXPECT_EQ(name_of(refused.path()), c.name);
            EXPECT_NE(std::string(refused.what()).find(c.reason), std::string::npos)
                << refused.what();
        }
        // With the option on, the list refuses it when it is added.
        cart_fixture adding;
        // Here the same game meets the check in add_games instead. The refusal comes back as a
        // value rather than being thrown, and the list must stay empty.
        const std::optional<refusal> refused =
            add_games(adding.state, {adding.game(c.name, c.options)});
        ASSERT_TRUE(refused);
        EXPECT_NE(std::string(refused->what()).find(c.reason), std::string::npos);
        EXPECT_TRUE(adding.state.games.empty());
    }
}

TEST(MulticartPlan, TheSharedHighBitAllowsThirtyOneGamesBesideTheMenu)
{
    // Both sides of the limit. The menu takes slot 0, so 31 games end at slot 31, whose 32 KB
    // start at 16 KB bank 62. Slot 32 would need PRG bank 64, with the high bit set, but CHR bank
    // 32, with it clear, and one bit serves both.
    for (const int games : {31, 32}) {
        SCOPED_TRACE(games);
        cart_fixture cart;
        const std::string game =
            cart.game("game.nes", {.prg_kb = 32, .chr_kb = 8, .vertical = true});
        // One file listed many times is enough: each repeat counts as a game with a slot of its
        // own.
        cart.add(std::vector<std::string>(static_cast<std::size_t>(games), game));
        if (games == 31) {
            const multicart_plan plan = cart.plan();
            EXPECT_EQ(plan.games.back().slot, 31);
            // 62 << 6 is 0xF80, so the address is 0x8F9F; 0x2000 stays clear because the game has
            // vertical mirroring.
            EXPECT_EQ(plan.games.back().latch_address, 0x8000 | (62 << 6) | 31);
        } else {
            // The inner handler checks the message and throws again, since EXPECT_THROW sees only
            // the type and needs the exception to reach it.
            EXPECT_THROW(
                {
                    try {
                        cart.plan();
                    } catch (const refusal& refused) {
                        EXPECT_NE(std::string(refused.what()).find("Too many games"),
                                  std::string::npos);
                        EXPECT_NE(std::string(refused.what()).find("reaches 31 games"),
                                  std::string::npos);
                        throw;
                    }
                },
                refusal);
        }
    }
}

TEST(MulticartPlan, LatchAddressesSelectTheSlotTheMirroringAndTheSharedHighBit)
{
    // Slots are turned into 16 KB PRG and 8 KB CHR banks. Slot 40 with 32 KB and 16 KB slots
    // starts at bank 80 in both, which is 64 + 16: the high bit 0x4000 plus 16 in each field. An
    // address of 0 means that the slot cannot be reached; it cannot be confused with slot 0, which
    // gives 0x8000.
    const struct {
        int slot, prg_slot_kb, chr_slot_kb;
        bool horizontal;
        std::uint16_t address;
    } cases[] = {
        {0, 32, 8, false, 0x8000},
        {1, 32, 8, false, 0x8000 | (2 << 6) | 1},
        {2, 32, 8, true, 0x8000 | 0x2000 | (4 << 6) | 2},
        {32, 32, 8, false, 0},                                 // PRG H 1, CHR H 0
        {40, 32, 16, false, 0x8000 | 0x4000 | (16 << 6) | 16}, // both H 1
        {64, 32, 16, false, 0},                                // past the banks
    };
    for (const auto& c : cases)
        EXPECT_EQ(cart_latch_address(c.slot, c.prg_slot_kb, c.chr_slot_kb, c.horizontal), c.address)
            << c.slot;
}

TEST(MulticartPlan, ThePlayableRomIsTheHeaderAndTheImagesPaddedToTheirChips)
{
    cart_fixture cart;
    // The games differ in PRG size, mirroring and seed, so swapped slots or a wrong mirroring bit
    // would show. The mixed case of the second file name tests the name conversion.
    const std::string a = cart.game("Alpha Game.nes", {.prg_kb = 16, .chr_kb = 8, .seed = 1});
    const std::string b =
        cart.game("beta.NES", {.prg_kb = 32, .chr_kb = 8, .vertical = true, .seed = 2});
    cart.add({a, b});
    const std::vector<std::string> written = build_multigame(cart.state, cart.folder.path(), {});
    // The order of the paths is PRG image, CHR image, playable ROM; the checks below index them by
    // it.
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[2], cart.folder / "RER_Multi.nes");

    // Three slots of 32 KB and of 8 KB, on chips of 128 KB and 32 KB.
    const std::string prg = read_all(written[0]);
    const std::string chr = read_all(written[1]);
    ASSERT_EQ(prg.size(), 128u * 1024);
    ASSERT_EQ(chr.size(), 32u * 1024);
    // The three slots end at 96 KB of PRG and 24 KB of CHR; the rest of each chip must be zero.
    EXPECT_EQ(prg.substr(96 * 1024), std::string(32 * 1024, '\0'));
    EXPECT_EQ(chr.substr(24 * 1024), std::string(8 * 1024, '\0'));
    // The menu in slot 0, its 16 KB twice: the power-on latch reads its reset vector.
    const std::span<const unsigned char> menu = menu_program();
    // 0x7FFC lies in the second copy of the menu, at 0x4000 + 0x3FFC. With the 32 KB slot mapped
    // at $8000 it is $FFFC, where the CPU fetches its reset vector.
    EXPECT_EQ(prg.substr(0x7FFC, 2), std::string(menu.begin() + 0x3FFC, menu.begin() + 0x3FFE));
    EXPECT_EQ(prg.substr(0, 4), "ZZMN");
    EXPECT_EQ(chr.substr(0, 8 * 1024), std::string(menu.begin() + menu_prg_bytes, menu.end()));
    // The 16 KB game fills its slot twice, as NROM-128 mirrors it in 32 KB mode.
    const std::string a_prg =
        testing::rom_data({.prg_kb = 16, .chr_kb = 8, .seed = 1}, testing::rom_part::prg);
    // Slot 1 starts at 32 KB, right behind the menu's slot.
    EXPECT_EQ(prg.substr(32 * 1024, 32 * 1024), a_prg + a_prg);

    const std::string rom = read_all(written[2]);
    const std::string header = rom.substr(0, 16);
    // 8 units of 16 KB PRG and 4 units of 8 KB CHR match the chip sizes. Mapper 225 is 0xE1: its
    // low digit is the upper half of 0x10 and its high digit the upper half of 0xE8, whose lower
    // half marks NES 2.0. The explicit lengths keep the zero bytes in the string.
    EXPECT_EQ(header, std::string("NES\x1A\x08\x04\x10\xE8", 8) + std::string(8, '\0'));
    EXPECT_EQ(rom.substr(16), prg + chr);
    const NES_class read = read_ines_header(written[2]);
    EXPECT_EQ(read.mapper, 225);
    EXPECT_EQ(read.format, header_format::nes2);

    // The menu's table: the count, the default title, names from the file names, latches.
    const std::size_t entries = menu_entries_offset;
    // The count leaves out the menu itself, although it occupies a slot.
    EXPECT_EQ(static_cast<int>(prg[menu_count_offset]), 2);
    EXPECT_EQ(prg.substr(menu_title_offset, menu_name_width), "ZEZIVER MULTICART           ");
    // An entry's name follows its two latch bytes, in capitals and without the file extension. The
    // space after BETA below shows that the extension is gone there too.
    EXPECT_EQ(prg.substr(entries + 2, 10), "ALPHA GAME");
    EXPECT_EQ(prg.substr(entries + menu_entry_size + 2, 5), "BETA ");
    EXPECT_EQ(static_cast<unsigned char>(prg[entries + 1]), 0xA0); // horizontal, slot 1: $A081
    // The low byte comes first: PRG bank 2 << 6 gives 0x80, and CHR bank 1 makes it 0x81.
    EXPECT_EQ(static_cast<unsigned char>(prg[entries]), 0x81);
}

TEST(MulticartPlan, EditedNamesAndTitleReachTheMenuInItsFont)
{
    cart_fixture cart;
    cart.add({cart.game("one.nes", {.prg_kb = 16, .chr_kb = 8}),
              cart.game("two.nes", {.prg_kb = 16, .chr_kb = 8})});
    cart.state.title = "My 2 games";
    // Two bytes outside ASCII; each must become one question mark, as the menu's font cannot show
    // them.
    cart.state.names[1] = "Zwei \xE9t\xE9";
    move_selected_game(cart.state, 1); // the edited name moves with its game
    const multicart_plan plan = cart.plan();
    EXPECT_EQ(plan.title, "MY 2 GAMES");
    EXPECT_EQ(plan.games[0].name, "ZWEI ?T?");
    EXPECT_EQ(plan.games[1].name, "ONE");
    // Text longer than a menu line is cut to its width.
    EXPECT_EQ(menu_text(std::string(40, 'x')), std::string(menu_name_width, 'X'));
}

TEST(MulticartPlan, TimingComesFromTheGamesAndAMixIsMultipleRegion)
{
    // Only the third case mixes the regions, so the flag must stay clear for a list that is
    // entirely PAL.
    const struct {
        bool first_pal, second_pal;
        cpu_ppu_timing timing;
        bool mixed;
    } cases[] = {
        {false, false, cpu_ppu_timing::ntsc, false},
        {true, true, cpu_ppu_timing::pal, false},
        {false, true, cpu_ppu_timing::multiple, true},
    };
    for (const auto& c : cases) {
        cart_fixture cart;
        cart.add({cart.game("a.nes", {.prg_kb = 16, .chr_kb = 8, .pal = c.first_pal}),
                  cart.game("b.nes", {.prg_kb = 16, .chr_kb = 8, .pal = c.second_pal})});
        const multicart_plan plan = cart.plan();
        EXPECT_EQ(plan.timing, c.timing);
        EXPECT_EQ(plan.mixed_timing, c.mixed);
        // Byte 12 of the NES 2.0 header holds the timing, and the enum's values are the ones
        // written there.
        EXPECT_EQ(cart_header(plan)[12], static_cast<unsigned char>(c.timing));
    }
    EXPECT_EQ(timing_text(cpu_ppu_timing::multiple), "multiple-region");
}

TEST(MulticartPlan, AChipLargerThanTheBoardReachesIsRefused)
{
    cart_fixture cart;
    cart.add({cart.game("a.nes", {.prg_kb = 16, .chr_kb = 8}),
              cart.game("b.nes", {.prg_kb = 16, .chr_kb = 8})});
    // The games would fit a far smaller chip, so the chosen chip alone causes the refusal. The
    // board's 128 banks of 16 KB end at 2048 KB, half of this size.
    cart.state.prg_row = 8; // 4096 KB
    fit_multi_chips(cart.state);
    EXPECT_THROW(cart.plan(), refusal);
}

// The option off leaves the build as it always was: the same two images, no ROM.
TEST(MulticartPlan, WithTheOptionOffTheBuildIsUnchanged)
{
    cart_fixture off(false);
    // Two PRG sizes, so that the smaller game still has to be doubled to fill its slot.
    const std::vector<std::string> games = {off.game("a.nes", {.prg_kb = 16, .chr_kb = 8}),
                                            off.game("b.nes", {.prg_kb = 32, .chr_kb = 8})};
    off.add(games);
    const std::vector<std::string> written = build_multigame(off.state, off.folder.path(), {});
    ASSERT_EQ(written.size(), 2u);
    // Two returned paths alone would not prove that no ROM was left in the folder.
    EXPECT_FALSE(std::filesystem::exists(off.folder / "RER_Multi.nes"));
    const std::string a = read_all(games[0]);
    const std::string b = read_all(games[1]);
    // Slots of the largest game's 32 KB and 8 KB, nothing padded.
    EXPECT_EQ(read_all(written[0]),
              a.substr(16, 16384) + a.substr(16, 16384) + b.substr(16, 32768));
    // The expected data is cut from the source files: 16 header bytes, then the PRG, then CHR to
    // the end. Neither image starts with a menu slot.
    EXPECT_EQ(read_all(written[1]), a.substr(16 + 16384) + b.substr(16 + 32768));
}

} // namespace
} // namespace zeziver
