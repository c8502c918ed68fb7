// The multigame list: which games "+" accepts, and removing and moving games.
#include "tools/multigame_list.h"

#include "platform/io_error.h"
#include "support/rom_image.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zeziver {
namespace {

using testing::make_header;
using testing::temp_folder;

// A refusal's text, empty for none.
std::string text_of(const std::optional<refusal>& refused)
{
    return refused ? refused->what() : std::string();
}

struct sizes {
    int prg_kb;
    int chr_kb;
};

struct listed_games {
    int count;
    sizes each;
};

// Outcome of one add_games call on a prepared list. An empty refusal text means that the whole
// choice was accepted; otherwise games_after shows how many files got in before the refused one.
struct add_case {
    const char* name;
    std::vector<listed_games> listed; // added beforehand, one group per choice
    std::vector<sizes> chosen;        // then chosen together, as c0.nes, c1.nes, ...
    std::size_t games_after;
    int max_prg_after;
    int max_chr_after;
    std::string refusal;
};

// The names c0.nes, c1.nes and so on follow the order of choice, because the expected refusal
// texts quote them.
std::vector<std::string> chosen_files(const temp_folder& folder, const std::vector<sizes>& chosen)
{
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < chosen.size(); ++i)
        paths.push_back(
            folder.write("c" + std::to_string(i) + ".nes",
                         make_header({.prg_kb = chosen[i].prg_kb, .chr_kb = chosen[i].chr_kb})));
    return paths;
}

TEST(AddGames, AcceptsGamesUpToTheLargestChipAndRefusesTheRestWithAReason)
{
    const std::string prg_full = "the list is full, its PRG slots would need more than 4096 KB";
    const std::string chr_full = "the list is full, its CHR slots would need more than 2048 KB";
    // A game fits while the number of games times the largest size stays within 4096 KB of PRG and
    // 2048 KB of CHR. One 256 KB game and fifteen of 16 KB take 16 * 256 = 4096 KB, so one more
    // small game is refused. Three 16 KB games and one of 1040 KB would need 4 * 1040 = 4160 KB. A
    // 257th game of 16 KB with 8 KB CHR breaks both limits (4112 and 2056 KB), and the text names
    // PRG, so PRG is checked first.
    const add_case cases[] = {
        {"32 games of 128 KB fill the largest PRG chip",
         {{31, {128, 0}}},
         {{128, 0}},
         32,
         128,
         0,
         ""},
        {"a 33rd game of 128 KB is refused",
         {{32, {128, 0}}},
         {{128, 0}},
         32,
         128,
         0,
         "\"c0.nes\" was not added: " + prg_full},
        {"256 games of 16 KB are accepted", {{255, {16, 8}}}, {{16, 8}}, 256, 16, 8, ""},
        {"a 257th game of 16 KB is refused",
         {{256, {16, 8}}},
         {{16, 8}},
         256,
         16,
         8,
         "\"c0.nes\" was not added: " + prg_full},
        {"16 games of 128 KB CHR fill the largest CHR chip",
         {{15, {16, 128}}},
         {{16, 128}},
         16,
         16,
         128,
         ""},
        {"a 17th game of 128 KB CHR is refused by its CHR",
         {{16, {16, 128}}},
         {{16, 128}},
         16,
         16,
         128,
         "\"c0.nes\" was not added: " + chr_full},
        {"the first game is accepted whatever its size", {}, {{4080, 2040}}, 1, 4080, 2040, ""},
        {"a small game after a large one is refused when the slots outgrow the chip",
         {{1, {256, 0}}, {15, {16, 0}}},
         {{16, 0}},
         16,
         256,
         0,
         "\"c0.nes\" was not added: " + prg_full},
        {"a large game raises every slot and is refused when they outgrow the chip",
         {{3, {16, 8}}},
         {{1040, 8}},
         3,
         16,
         8,
         "\"c0.nes\" was not added: " + prg_full},
        {"of five chosen files the third is refused: the last two are not tried",
         {{30, {128, 0}}},
         {{128, 0}, {128, 0}, {128, 0}, {16, 0}, {16, 0}},
         32,
         128,
         0,
         "\"c2.nes\" and the 2 files chosen after it were not added: " + prg_full},
        {"a game without PRG ROM is refused",
         {{1, {32, 8}}},
         {{0, 8}, {16, 8}},
         1,
         32,
         8,
         "\"c0.nes\" and the file chosen after it were not added: its header gives no PRG ROM"},
        {"a larger game raises the largest sizes",
         {{2, {32, 8}}},
         {{256, 0}, {16, 32}},
         4,
         256,
         32,
         ""},
        {"CHR RAM games mixed with CHR ROM games", {}, {{32, 0}, {16, 16}, {16, 0}}, 3, 32, 16, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        temp_folder folder;
        multigame_state state;
        // Groups go in one after another, since each game raises the largest sizes that the next
        // one is measured against. All of them must be accepted, or the case would start from a
        // shorter list.
        for (std::size_t group = 0; group < c.listed.size(); ++group) {
            const auto& listed = c.listed[group];
            const std::string path = folder.write(
                "l" + std::to_string(group) + ".nes",
                make_header({.prg_kb = listed.each.prg_kb, .chr_kb = listed.each.chr_kb}));
            ASSERT_FALSE(add_games(state, std::vector<std::string>(listed.count, path)));
        }
        // Taken before the tested call, so that the number of chosen files accepted can be worked
        // out afterwards.
        const std::size_t listed_count = state.games.size();
        const std::vector<std::string> paths = chosen_files(folder, c.chosen);

        const std::optional<refusal> refused = add_games(state, paths);
        EXPECT_EQ(text_of(refused), c.refusal);
        // The refusal names the first file that was left out.
        if (refused) {
            // The files accepted from the choice come first, so their number is the index of the
            // refused one. With 30 games listed and 32 afterwards, it is paths[2], which is
            // c2.nes.
            EXPECT_EQ(refused->path(), paths[state.games.size() - listed_count]);
        }
        EXPECT_EQ(state.games.size(), c.games_after);
        EXPECT_EQ(state.max_prg_kb, c.max_prg_after);
        EXPECT_EQ(state.max_chr_kb, c.max_chr_after);
        // Each case ends with at least one game, and the selection stays on the first one, not on
        // the game added last.
        EXPECT_EQ(state.selected, 0);
    }
}

// A refusal keeps the files accepted before it, but a read error undoes the whole choice. The two
// good files placed before the bad one would show up in the list if they were stored as they were
// read.
TEST(AddGames, AnUnreadableFileAddsNoneOfTheChoice)
{
    const struct {
        const char* name;
        // Fifteen bytes are one short of the 16-byte iNES header, so this file exists but fails
        // while its header is read.
        std::string bad_file; // written as bad.nes; empty: no such file
        std::string error;
    } cases[] = {
        {"missing file", "", file_not_found},
        {"file shorter than a header", std::string(15, 'N'), read_beyond_end},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        temp_folder folder;
        const std::string good = folder.write("good.nes", make_header({.prg_kb = 32, .chr_kb = 8}));
        // For the missing file only the path is formed and nothing is written.
        const std::string bad =
            c.bad_file.empty() ? folder / "bad.nes" : folder.write("bad.nes", c.bad_file);
        multigame_state state;
        ASSERT_FALSE(add_games(state, {good}));
        // A copy of the state, to compare the list with after the exception.
        const multigame_state before = state;

        try {
            add_games(state, {good, good, bad, good});
            ADD_FAILURE() << "no error";
        } catch (const io_error& error) {
            EXPECT_STREQ(error.what(), c.error.c_str());
        }
        EXPECT_EQ(state.games, before.games);
        EXPECT_EQ(state.max_prg_kb, 32);
    }
}

TEST(AddGames, TakesNes2SizesAndRefusesSizesThatAreNoWholeBanks)
{
    // In exponent form NES 2.0 gives a size of 2^exponent * (2 * multiplier + 1) bytes: 2^13 is 8
    // KB, and 2^10 * 3 is 3 KB. Neither is a whole number of banks. The 4352 KB game shows that
    // the PRG limit also holds for the first game in an empty list.
    const struct {
        const char* name;
        testing::rom_options game;
        std::string refusal;
        int max_prg_kb;
        int max_chr_kb;
    } cases[] = {
        {"NES 2.0 mapper 268, 256 KB",
         {.prg_kb = 256, .chr_kb = 64, .mapper = 268, .nes2 = true},
         "",
         256,
         64},
        {"NES 2.0 2048 KB PRG from the size MSB", {.prg_kb = 2048, .nes2 = true}, "", 2048, 0},
        {"8 KB PRG in exponent form",
         {.nes2 = true, .prg_exponent = 13},
         "\"game.nes\" was not added: its PRG ROM of 8 KB is not a whole number of 16 KB banks",
         0,
         0},
        {"3 KB CHR in exponent form",
         {.prg_kb = 16, .nes2 = true, .chr_exponent = 10, .chr_multiplier = 1},
         "\"game.nes\" was not added: its CHR ROM of 3 KB is not a whole number of 8 KB banks",
         0,
         0},
        {"4352 KB PRG",
         {.prg_kb = 4352, .nes2 = true},
         "\"game.nes\" was not added: the list is full, its PRG slots would need more than "
         "4096 KB",
         0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        temp_folder folder;
        const std::string game = folder.write("game.nes", testing::make_rom(c.game));
        multigame_state state;
        EXPECT_EQ(text_of(add_games(state, {game})), c.refusal);
        // A refused game must leave both maxima at 0. The game with 3 KB of CHR has a valid PRG
        // size of 16 KB, and even that is not recorded.
        EXPECT_EQ(state.max_prg_kb, c.max_prg_kb);
        EXPECT_EQ(state.max_chr_kb, c.max_chr_kb);
    }
}

TEST(AddGames, TheSameFileChosenTwiceTakesTwoSlots)
{
    temp_folder folder;
    const std::string game = folder.write("twice.nes", make_header({.prg_kb = 16, .chr_kb = 8}));
    multigame_state state;
    // Paths are not checked for duplicates. Other tests rely on this when they fill a list by
    // repeating one path.
    EXPECT_FALSE(add_games(state, {game, game}));
    EXPECT_EQ(state.games, (std::vector<std::string>{game, game}));
}

TEST(ResetMultigame, EmptiesTheListAndKeepsTheTwoFlags)
{
    multigame_state state;
    // Apart from the two flags, each field gets a value different from the one expected after the
    // reset, so a field that the reset forgets makes a check fail.
    state.games = {"a.nes", "b.nes"};
    state.selected = 1;
    state.max_prg_kb = 64;
    state.max_chr_kb = 32;
    state.prg_row = 5;
    state.chr_row = 3;
    state.prg_slot_factor = 4;
    state.chr_slot_factor = 2;
    state.chr_image = false;
    state.auto_chip = true;

    reset_multigame(state);

    // A fresh state supplies the empty list; the flags are copied by hand because they are the
    // part that must survive.
    multigame_state expected;
    expected.chr_image = false;
    expected.auto_chip = true;
    EXPECT_EQ(state.games, expected.games);
    EXPECT_EQ(state.selected, -1);
    EXPECT_EQ(state.max_prg_kb, 0);
    EXPECT_EQ(state.max_chr_kb, 0);
    EXPECT_EQ(state.prg_row, 0);
    EXPECT_EQ(state.chr_row, 0);
    EXPECT_EQ(state.prg_slot_factor, 1);
    EXPECT_EQ(state.chr_slot_factor, 1);
    EXPECT_FALSE(state.chr_image);
    EXPECT_TRUE(state.auto_chip);
}

TEST(ListEdits, RemoveAndMoveKeepTheSelectionWithTheGames)
{
    enum class edit { remove, up, down };
    // After a removal the last remaining game is selected, wherever the removed one stood: index 1
    // of two games, or -1 once the list is empty. A move swaps the game with its neighbour and the
    // selection goes along with it. An edit that cannot be done returns false and leaves list and
    // selection as they were.
    const struct {
        const char* name;
        std::vector<std::string> games;
        int selected;
        edit what;
        bool done;
        std::vector<std::string> games_after;
        int selected_after;
    } cases[] = {
        {"remove the middle game selects the last",
         {"a", "b", "c"},
         1,
         edit::remove,
         true,
         {"a", "c"},
         1},
        {"remove the first game selects the last",
         {"a", "b", "c"},
         0,
         edit::remove,
         true,
         {"b", "c"},
         1},
        {"remove with nothing selected", {"a", "b"}, -1, edit::remove, false, {"a", "b"}, -1},
        {"remove the only game", {"a"}, 0, edit::remove, true, {}, -1},
        {"up on the second game", {"a", "b", "c"}, 1, edit::up, true, {"b", "a", "c"}, 0},
        {"up on the first game", {"a", "b"}, 0, edit::up, false, {"a", "b"}, 0},
        {"down on the first game", {"a", "b", "c"}, 0, edit::down, true, {"b", "a", "c"}, 1},
        {"down on the last game", {"a", "b"}, 1, edit::down, false, {"a", "b"}, 1},
        {"down with nothing selected", {"a", "b"}, -1, edit::down, false, {"a", "b"}, -1},
        {"up with nothing selected", {"a", "b"}, -1, edit::up, false, {"a", "b"}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        multigame_state state;
        // Plain names without files behind them are enough, since these edits only rearrange the
        // list and open nothing.
        state.games = c.games;
        state.selected = c.selected;
        state.max_prg_kb = 256;
        // The move takes a direction of -1 for up and 1 for down, and the caller passes no index
        // because the selected game is the one moved.
        const bool done = c.what == edit::remove
                              ? remove_selected_game(state)
                              : move_selected_game(state, c.what == edit::up ? -1 : 1);
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(state.games, c.games_after);
        EXPECT_EQ(state.selected, c.selected_after);
        EXPECT_EQ(state.max_prg_kb, 256) << "removing never lowers the largest size";
    }
}

TEST(MultigameBuildable, WantsAnOutputFolderAndAtLeastTwoGames)
{
    struct build_case {
        std::size_t games;
        bool output_chosen;
        bool buildable;
    };
    // The cases on either side of the limit are one and two games. Two games without an output
    // folder show that the count alone is not enough.
    const build_case cases[] = {
        {0, true, false}, {1, true, false},  {2, true, true},
        {5, true, true},  {2, false, false}, {0, false, false},
    };
    for (const auto& c : cases) {
        multigame_state state;
        // Only the number of entries matters here, so one name is repeated and no file is written.
        state.games.assign(c.games, "game.nes");
        EXPECT_EQ(multigame_buildable(state, c.output_chosen), c.buildable)
            << c.games << " games, output chosen: " << c.output_chosen;
    }
}

} // namespace
} // namespace zeziver
