// The playable multicart and the split images run in a real emulator: every menu entry must
// show the very frame its game shows when run alone, and a wrong plan must not.
#include "emulator/libretro_nes.h"
#include "header/ines_header.h"
#include "platform/paths.h"
#include "support/temp_folder.h"
#include "tools/menu_program.h"
#include "tools/multicart_plan.h"
#include "tools/multigame_build.h"
#include "tools/multigame_fit.h"
#include "tools/splice_rom.h"
#include "tools/split_rom.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace zeziver {
namespace {

using testing::libretro_nes;
using testing::read_all;
using testing::temp_folder;

// The test games (tests/emulator/games): each draws a still screen of its own.
const std::string vertical16 = ZEZIVER_TEST_GAMES "/vertical16.nes";
const std::string horizontal32 = ZEZIVER_TEST_GAMES "/horizontal32.nes";
const std::string horizontal16 = ZEZIVER_TEST_GAMES "/horizontal16.nes";

// Long enough for a game to draw its screen and for the menu to show its list.
constexpr int frames_to_settle = 30;

class emulator_test : public ::testing::Test {
  protected:
    std::uint64_t alone(const std::string& game)
    {
        if (const auto known = alone_.find(game); known != alone_.end())
            return known->second;
        nes_.load(read_all(game));
        nes_.run(frames_to_settle);
        return alone_[game] = nes_.frame_hash();
    }

    // Picks the entry by pressing Down (or Up, from the first entry) and starts it.
    std::uint64_t through_menu(const std::string& cart, int downs, int ups = 0)
    {
        nes_.load(cart);
        nes_.run(frames_to_settle);
        for (int i = 0; i < downs; ++i)
            nes_.press(testing::button_down);
        for (int i = 0; i < ups; ++i)
            nes_.press(testing::button_up);
        nes_.press(testing::button_start);
        nes_.run(frames_to_settle);
        return nes_.frame_hash();
    }

    // The playable ROM of the games, built as the window and the command line build it.
    std::string build_cart(const std::vector<std::string>& games)
    {
        multigame_state state;
        state.playable = true;
        EXPECT_FALSE(add_games(state, games).has_value());
        fit_multi_chips(state);
        build_multigame(state, folder_.path(), {});
        return read_all(folder_ / std::string(multi_cart_name));
    }

    temp_folder folder_;
    libretro_nes nes_;
    std::map<std::string, std::uint64_t> alone_;
};

TEST_F(emulator_test, the_test_games_draw_distinct_screens)
{
    EXPECT_NE(alone(vertical16), alone(horizontal32));
    EXPECT_NE(alone(vertical16), alone(horizontal16));
    EXPECT_NE(alone(horizontal32), alone(horizontal16));
}

TEST_F(emulator_test, every_menu_entry_shows_its_game_as_the_game_alone_does)
{
    struct list_case {
        const char* what;
        std::vector<std::string> games;
    };
    const list_case lists[] = {
        {"16 KB and 32 KB games, both mirrorings", {vertical16, horizontal32, horizontal16}},
        {"16 KB games only, which still get 32 KB slots", {horizontal16, vertical16}},
    };
    for (const list_case& list : lists) {
        SCOPED_TRACE(list.what);
        const std::string cart = build_cart(list.games);
        for (std::size_t k = 0; k < list.games.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(through_menu(cart, static_cast<int>(k)), alone(list.games[k]));
        }
    }
}

TEST_F(emulator_test, a_list_longer_than_the_screen_scrolls_to_every_entry)
{
    const std::vector<std::string> cycle = {vertical16, horizontal32, horizontal16};
    std::vector<std::string> games;
    for (int i = 0; i < 25; ++i)
        games.push_back(cycle[static_cast<std::size_t>(i) % cycle.size()]);
    const std::string cart = build_cart(games);
    // Up from the first entry wraps to the last, far below the screen's twenty lines.
    EXPECT_EQ(through_menu(cart, 0, 1), alone(games[24]));
    EXPECT_EQ(through_menu(cart, 22), alone(games[22]));
}

TEST_F(emulator_test, the_menu_screen_is_drawn_and_saved)
{
    const std::string cart = build_cart({vertical16, horizontal32, horizontal16});
    nes_.load(cart);
    nes_.run(frames_to_settle);
    nes_.press(testing::button_down);
    nes_.run(frames_to_settle);
    const std::uint64_t menu = nes_.frame_hash();
    // Saved before the games run alone, which replace the frame.
    std::filesystem::create_directories(ZEZIVER_EMULATOR_SCREENSHOTS);
    const std::string picture = ZEZIVER_EMULATOR_SCREENSHOTS "/multicart_menu.png";
    nes_.save_frame_png(picture);
    EXPECT_EQ(read_all(picture).substr(1, 3), "PNG");
    for (const std::string& game : {vertical16, horizontal32, horizontal16})
        EXPECT_NE(menu, alone(game));
}

// The check can fail: a plan that mirrors a game the wrong way or bank-switches with the
// wrong slot size shows something else than the game.
TEST_F(emulator_test, a_wrong_plan_fails_the_comparison)
{
    const std::vector<std::string> games = {vertical16, horizontal32, horizontal16};
    struct wrong_plan {
        const char* what;
        std::uint16_t (*latch)(int slot, bool horizontal);
    };
    const wrong_plan plans[] = {
        {"flipped mirroring",
         [](int slot, bool horizontal) { return cart_latch_address(slot, 32, 8, !horizontal); }},
        {"16 KB slots",
         [](int slot, bool horizontal) { return cart_latch_address(slot, 16, 8, horizontal); }},
    };
    const std::string right = build_cart(games);
    for (const wrong_plan& plan : plans) {
        SCOPED_TRACE(plan.what);
        std::string cart = right;
        for (std::size_t k = 0; k < games.size(); ++k) {
            const bool horizontal = !has_vertical_mirroring(read_ines_header(games[k]));
            const std::uint16_t latch = plan.latch(static_cast<int>(k) + 1, horizontal);
            // The menu fills its 32 KB slot twice and runs from the second copy, at $C000.
            for (const std::size_t copy : {std::size_t{0}, menu_prg_bytes}) {
                const std::size_t entry =
                    header_size + copy + menu_entries_offset + k * menu_entry_size;
                cart[entry] = static_cast<char>(latch & 0xFF);
                cart[entry + 1] = static_cast<char>(latch >> 8);
            }
        }
        int differing = 0;
        for (std::size_t k = 0; k < games.size(); ++k)
            differing += through_menu(cart, static_cast<int>(k)) != alone(games[k]);
        EXPECT_EQ(differing, static_cast<int>(games.size()));
    }
}

TEST_F(emulator_test, a_split_then_spliced_rom_runs_as_the_original)
{
    split_request request;
    request.rom_path = horizontal32;
    request.output_folder = folder_.path();
    request.write_header = true;
    request.rom = read_ines_header(horizontal32);
    const std::vector<split_part> parts = split_rom(request, [](std::int64_t, std::int64_t) {});
    ASSERT_EQ(parts.size(), 3u);
    const std::string spliced = folder_ / "spliced.nes";
    splice_rom({parts[0].path, parts[1].path, parts[2].path, spliced},
               [](std::int64_t, std::int64_t) {});
    EXPECT_EQ(read_all(spliced), read_all(horizontal32));
    nes_.load(read_all(spliced));
    nes_.run(frames_to_settle);
    EXPECT_EQ(nes_.frame_hash(), alone(horizontal32));
}

} // namespace
} // namespace zeziver
