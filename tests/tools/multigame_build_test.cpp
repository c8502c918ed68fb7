// The multigame build: slot contents byte for byte, progress, and the builds it refuses.
#include "tools/multigame_build.h"

#include "platform/folders.h"
#include "platform/io_error.h"
#include "platform/paths.h"
#include "platform/refusal.h"
#include "support/rom_image.h"
#include "support/scratch_mount.h"
#include "support/temp_folder.h"
#include "support/unprivileged_user.h"
#include "tools/multigame_fit.h"

#include <gtest/gtest.h>
#include <optional>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>

namespace zeziver {
namespace {

using testing::make_rom;
using testing::part_data;
using testing::read_all;
using testing::rom_part;
using testing::temp_folder;

// Sizes in KB, as make_rom takes them. A chr_kb of 0 is a game with CHR RAM.
struct game {
    int prg_kb;
    int chr_kb;
    bool trainer = false;
};

// Holds what a build needs: the game files, the list state and the progress reports. Construction
// only adds the games. A test then sets chip rows or the CHR switch, calls fit() and after that
// build(), since the slot sizes come from the fit.
struct build_fixture {
    temp_folder folder;
    multigame_state state;
    std::vector<int> progress;

    // Each game a file of its own (seed = its index), or the first file again when
    // same_file is set; then fitted as the panel does after adding.
    build_fixture(const std::vector<game>& games, bool same_file = false)
    {
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < games.size(); ++i) {
            const game& g = games[i];
            paths.push_back(same_file && i > 0
                                ? paths[0]
                                : folder.write("game" + std::to_string(i) + ".nes",
                                               make_rom({.prg_kb = g.prg_kb,
                                                         .chr_kb = g.chr_kb,
                                                         .trainer = g.trainer,
                                                         .seed = static_cast<int>(i)})));
        }
        // EXPECT and not ASSERT, because the ASSERT macros return from the function and cannot be
        // used in a constructor.
        EXPECT_FALSE(add_games(state, paths));
    }

    void fit()
    {
        fit_multi_chip(state, chip_list::prg);
        fit_multi_chip(state, chip_list::chr);
    }

    // The images the build says it wrote.
    std::vector<std::string> build()
    {
        // Images land in the folder that also holds the games. Reports are appended to progress,
        // so a second build on the same fixture would add to the first one's.
        return build_multigame(state, folder.path(),
                               [this](int done_kb) { progress.push_back(done_kb); });
    }

    std::string prg_image() const { return read_all(folder / std::string(multi_prg_name)); }
    std::string chr_image() const { return read_all(folder / std::string(multi_chr_name)); }
};

// Hidden files: what a writer that was not cleaned up would leave (the list never shows them).
int temporary_files(const std::string& folder)
{
    int count = 0;
    // The iterator leaves out the "." and ".." entries, so an untouched folder gives 0.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        count += entry.path().filename().string()[0] == '.';
    return count;
}

// The expected image: each game's data repeated over its whole slot, the last copy cut at
// the slot's end, zero bytes for a game without the data.
std::string expected_image(const std::vector<game>& games, bool chr, int slot_kb,
                           bool same_file = false)
{
    const auto slot = static_cast<std::size_t>(slot_kb) * 1024;
    std::string image;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const int size = chr ? games[i].chr_kb : games[i].prg_kb;
        // With same_file the list names game 0's file throughout, so the data of seed 0 is
        // expected in every slot.
        const int seed = same_file ? 0 : static_cast<int>(i);
        std::string filled;
        // The size test keeps a game without this data from looping forever. A 48 KB game in a 64
        // KB slot is appended twice, to 96 KB, and the resize below leaves one whole copy and the
        // first 16 KB of the next. With size 0 the same resize supplies the zeros.
        while (size > 0 && filled.size() < slot)
            filled += part_data(size * 1024, chr ? rom_part::chr : rom_part::prg, seed);
        filled.resize(slot, '\0');
        image += filled;
    }
    return image;
}

TEST(BuildMultigame, WritesEveryGameIntoEqualSlotsInListOrder)
{
    const std::vector<game> example = {{32, 8}, {16, 8}, {32, 0}};
    // Slots are equal, so an image is the slot size times the number of games: three 32 KB slots
    // give 98304 bytes. The total adds both images, 3 x 32 + 3 x 8 = 120 KB, or PRG alone when the
    // CHR image is off. On the 512 KB chip the 32 KB slots double twice to 128 KB, because three
    // of 256 KB would not fit; that makes 384 + 24 = 408 KB.
    const struct {
        const char* name;
        std::vector<game> games;
        bool same_file;
        int prg_row; // chosen by hand before the fit
        bool chr_image;
        int prg_slot_kb;
        int chr_slot_kb;
        std::size_t prg_bytes;
        std::size_t chr_bytes; // of the CHR image when it is written
        int total_kb;
        int last_progress_kb;
    } cases[] = {
        {"three games, smallest chips", example, false, 0, true, 32, 8, 98304, 24576, 120, 120},
        {"three games on a 512 KB PRG chip: slots of 128 KB", example, false, 5, true, 128, 8,
         393216, 24576, 408, 408},
        {"CHR image off: PRG only", example, false, 0, false, 32, 8, 98304, 0, 96, 96},
        {"no game with CHR ROM: an empty CHR image",
         {{16, 0}, {32, 0}},
         false,
         0,
         true,
         32,
         0,
         65536,
         0,
         64,
         64},
        {"a trainer is skipped",
         {{16, 8, true}, {16, 16}},
         false,
         0,
         true,
         16,
         16,
         32768,
         32768,
         64,
         64},
        {"a 48 KB game in a 64 KB slot is repeated and cut at the slot's end",
         {{48, 8}, {64, 8}, {16, 8}},
         false,
         0,
         true,
         64,
         8,
         196608,
         24576,
         216,
         216},
        {"32 KB and 48 KB: the second game starts at 48 KB, not 32 KB",
         {{32, 8}, {48, 24}},
         false,
         0,
         true,
         48,
         24,
         98304,
         49152,
         144,
         144},
        {"the same file twice takes two slots",
         {{16, 8}, {16, 8}},
         true,
         0,
         true,
         16,
         8,
         32768,
         16384,
         48,
         48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        build_fixture build(c.games, c.same_file);
        // Row and CHR switch are set before the fit, which works out the slots from them. Row 0 is
        // a 16 KB chip, too small for most of these lists, and the expected slots show that such a
        // choice does not limit the build.
        build.state.prg_row = c.prg_row;
        build.state.chr_image = c.chr_image;
        build.fit();
        ASSERT_EQ(multigame_build_total_kb(build.state), c.total_kb);

        // The build lists the PRG image first, and the comparison depends on that order.
        std::vector<std::string> written{build.folder / std::string(multi_prg_name)};
        if (c.chr_image)
            written.push_back(build.folder / std::string(multi_chr_name));
        EXPECT_EQ(build.build(), written);

        const std::string prg = build.prg_image();
        EXPECT_EQ(prg.size(), c.prg_bytes);
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both images, hundreds of
        // kilobytes, on a mismatch.
        EXPECT_TRUE(prg == expected_image(c.games, false, c.prg_slot_kb, c.same_file));
        if (c.chr_image) {
            const std::string chr = build.chr_image();
            EXPECT_EQ(chr.size(), c.chr_bytes);
            EXPECT_TRUE(chr == expected_image(c.games, true, c.chr_slot_kb, c.same_file));
        } else {
            // With the switch off the file must be absent, unlike the case without CHR ROM, where
            // an empty image is written.
            EXPECT_FALSE(is_file(build.folder / std::string(multi_chr_name)));
        }
        // One report per game, the last of them equal to the total. The ASSERT also keeps back()
        // from being called on an empty vector.
        ASSERT_EQ(build.progress.size(), c.games.size());
        EXPECT_EQ(build.progress.back(), c.last_progress_kb);
    }
}

TEST(BuildMultigame, ACHRRamGameFillsItsWholeWidenedCHRSlotWithZeros)
{
    const std::vector<game> games = {{32, 8}, {32, 0}};
    build_fixture build(games);
    build.state.chr_row = 2; // a CHR chip larger than the list needs doubles the slots
    // Row 2 of the CHR list is a 32 KB chip. Two slots of 8 KB use half of it, so the fit can
    // widen each to 16 KB.
    build.fit();
    // Without a widened slot the checks below would pass and prove nothing about the widening.
    ASSERT_GT(build.state.chr_slot_factor, 1);
    const int slot_kb = build.state.max_chr_kb * build.state.chr_slot_factor;

    build.build();

    const std::string chr = build.chr_image();
    ASSERT_EQ(chr.size(), static_cast<std::size_t>(2 * slot_kb) * 1024);
    EXPECT_TRUE(chr == expected_image(games, true, slot_kb));
    // Checks the second slot for zeros directly, without relying on expected_image.
    EXPECT_EQ(chr.substr(static_cast<std::size_t>(slot_kb) * 1024),
              std::string(static_cast<std::size_t>(slot_kb) * 1024, '\0'));
}

TEST(BuildMultigame, TheThreeGameExampleHoldsEachGameWhereItsSlotSays)
{
    build_fixture build({{32, 8}, {16, 8}, {32, 0}});
    build.fit();
    build.build();
    const std::string prg = build.prg_image();
    const std::string chr = build.chr_image();
    constexpr std::size_t kb = 1024;
    // The offsets are written out by hand as a check independent of expected_image. PRG slots are
    // 32 KB, so game 1 starts at 32 KB and its second copy at 48 KB, and game 2 starts at 64 KB.
    EXPECT_TRUE(prg.substr(0, 32 * kb) == part_data(32 * 1024, rom_part::prg, 0));
    EXPECT_TRUE(prg.substr(32 * kb, 16 * kb) == part_data(16 * 1024, rom_part::prg, 1));
    EXPECT_TRUE(prg.substr(48 * kb, 16 * kb) == part_data(16 * 1024, rom_part::prg, 1));
    // No length is given, so this also proves that the image ends at 96 KB.
    EXPECT_TRUE(prg.substr(64 * kb) == part_data(32 * 1024, rom_part::prg, 2));
    EXPECT_TRUE(chr.substr(0, 8 * kb) == part_data(8 * 1024, rom_part::chr, 0));
    EXPECT_TRUE(chr.substr(8 * kb, 8 * kb) == part_data(8 * 1024, rom_part::chr, 1));
    EXPECT_EQ(chr.substr(16 * kb), std::string(8 * kb, '\0'));
}

TEST(BuildMultigame, AGameNamedLikeAnImageIsReadBeforeTheImageReplacesIt)
{
    build_fixture build({{16, 8}, {16, 8}});
    const std::string prg_path = build.folder / std::string(multi_prg_name);
    // The second game now lies exactly where the PRG image goes. A build that opened its target
    // for writing before reading the games would destroy that game's data.
    std::filesystem::rename(build.state.games[1], prg_path);
    build.state.games[1] = prg_path;
    build.fit();
    build.build();
    EXPECT_TRUE(build.prg_image() ==
                part_data(16 * 1024, rom_part::prg, 0) + part_data(16 * 1024, rom_part::prg, 1));
    EXPECT_TRUE(build.chr_image() ==
                part_data(8 * 1024, rom_part::chr, 0) + part_data(8 * 1024, rom_part::chr, 1));
}

// Every refused or failed build leaves the images of an earlier build as they were and no
// temporary file behind.
TEST(BuildMultigame, AFailedBuildChangesNoImage)
{
    enum class harm { none, remove, shrink, no_prg, grow, empty_list, missing_folder };
    // The file the message names, kept beside its words.
    enum class named { nothing, game, prg_image };
    const struct {
        const char* name;
        harm what;
        std::string error;
        named file;
    } cases[] = {
        {"a game that vanished", harm::remove, file_not_found, named::nothing},
        {"a game that shrank", harm::shrink, "\"game1.nes\" is shorter than its header says",
         named::game},
        {"a game whose header now gives no PRG ROM", harm::no_prg,
         "\"game1.nes\" changed since it was added: its header gives no PRG ROM", named::game},
        {"a game that grew beyond its slot", harm::grow,
         "\"game1.nes\" changed since it was added: its PRG ROM no longer fits its slot",
         named::game},
        {"an empty list", harm::empty_list, "The game list is empty, there is nothing to build",
         named::nothing},
        {"an output folder that does not exist", harm::missing_folder,
         std::string(multi_prg_name) + ": " + file_not_found, named::prg_image},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The middle one of three games is damaged, so a build that works in list order has
        // already handled a good game when it meets the bad one.
        build_fixture build({{16, 8}, {16, 8}, {16, 8}});
        build.fit();
        // Written after the fit and with short texts, so any replacement, even a partial one,
        // shows in the comparison at the end.
        const std::string old_prg = build.folder.write(std::string(multi_prg_name), "old prg");
        const std::string old_chr = build.folder.write(std::string(multi_chr_name), "old chr");
        const std::string& second = build.state.games[1];
        std::string folder = build.folder.path();
        switch (c.what) {
        case harm::remove:
            std::filesystem::remove(second);
            break;
        case harm::shrink:
            // Header, the full 16 KB of PRG and half of the 8 KB of CHR: the PRG image could still
            // be filled, and the shortage appears only in the CHR data.
            std::filesystem::resize_file(second, 16 + 16 * 1024 + 4 * 1024);
            break;
        case harm::no_prg:
            // Replaces the file under the same name while the state still holds what was learned
            // when the game was added. The build has to notice the difference from the header it
            // reads now.
            build.folder.write("game1.nes",
                               testing::make_rom({.prg_kb = 0, .chr_kb = 8, .seed = 1}));
            break;
        case harm::grow:
            // The slots were fitted for 16 KB of PRG, and this header gives 32 KB.
            build.folder.write("game1.nes",
                               testing::make_rom({.prg_kb = 32, .chr_kb = 8, .seed = 1}));
            break;
        case harm::empty_list:
            build.state.games.clear();
            break;
        case harm::missing_folder:
            folder = build.folder / "gone";
            break;
        case harm::none:
            break;
        }
        // The path the refusal must carry beside its message; it stays empty where the table says
        // nothing is named, the vanished game included.
        const std::string path = c.file == named::game ? second
                                 : c.file == named::prg_image
                                     ? join_path(folder, std::string(multi_prg_name))
                                     : std::string();
        try {
            build_multigame(build.state, folder, nullptr);
            ADD_FAILURE() << "no error";
        } catch (const refusal& error) {
            EXPECT_EQ(error.what(), c.error);
            EXPECT_EQ(error.path(), path);
        }
        EXPECT_EQ(read_all(old_prg), "old prg");
        EXPECT_EQ(read_all(old_chr), "old chr");
        EXPECT_EQ(temporary_files(build.folder.path()), 0);
    }
}

TEST(BuildMultigame, AWriteThatFailsHalfWayLeavesNoImage)
{
    // Four slots of 256 KB make a 1 MB PRG image, twice the limit set below, so the failure comes
    // after a good part has been written.
    build_fixture build({{256, 0}, {256, 0}, {256, 0}, {256, 0}});
    build.fit();
    // A file size limit makes the image's writes fail as a full disk would.
    struct rlimit old_limit {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write return EFBIG, which the
    // expected message contains.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old_limit;
    // Only the soft limit is lowered; a process without root could not raise the hard limit again.
    small.rlim_cur = 512 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    try {
        build.build();
        ADD_FAILURE() << "no error";
    } catch (const io_error& error) {
        EXPECT_EQ(error.what(),
                  std::string(multi_prg_name) + ": I/O error " + std::to_string(EFBIG));
    }
    // The limit and the handler belong to the whole process, so they have to be restored before
    // later tests write files.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(is_file(build.folder / std::string(multi_prg_name)));
    EXPECT_FALSE(is_file(build.folder / std::string(multi_chr_name)));
    EXPECT_EQ(temporary_files(build.folder.path()), 0);
}

TEST(BuildMultigame, FullOrReadOnlyOutputFolderShowsItsMessageAndLeavesNoImage)
{
    for (const bool read_only : {false, true}) {
        SCOPED_TRACE(read_only ? "read-only folder" : "full disk");
        build_fixture build({{256, 8}, {256, 8}});
        build.fit();
        // A folder apart from the games, because a mount over the fixture's own folder would hide
        // them from the build.
        temp_folder output;
        // Both optionals are declared after output and so are destroyed before it: the mount is
        // gone, or the permission restored, by the time the folder is removed.
        std::optional<testing::scratch_mount> small;
        std::optional<testing::unwritable_folder> unwritable;
        if (read_only)
            unwritable.emplace(output.path());
        else
            small.emplace(output.path(), 128 * 1024);
        // Only one of the two optionals holds a value, so the condition must pick the same one
        // that was filled above. The full-disk case gives 128 KB to a PRG image of 512 KB.
        if (read_only ? !unwritable->ready() : !small->mounted())
            GTEST_SKIP() << "cannot mount a small or read-only file system here: "
                         << testing::why_test_mounts_fail();
        try {
            build_multigame(build.state, output.path(), nullptr);
            ADD_FAILURE() << "no error";
        } catch (const io_error& error) {
            EXPECT_EQ(error.what(), std::string(multi_prg_name) + ": " +
                                        (read_only ? file_access_denied : disk_full));
        }
        EXPECT_EQ(temporary_files(output.path()), 0);
        EXPECT_FALSE(is_file(output / std::string(multi_prg_name)));
        EXPECT_FALSE(is_file(output / std::string(multi_chr_name)));
    }
}

TEST(BuildMultigame, ImagesAreReplacedAsAPair)
{
    // Either image's name may be one that cannot be replaced; the CHR image goes in first.
    const struct {
        const char* name;
        std::string_view blocked;
        bool folder; // a folder of the image's name, else a file the user may not replace
    } cases[] = {
        {"PRG name is a folder", multi_prg_name, true},
        {"CHR name is a folder", multi_chr_name, true},
        {"PRG image cannot be replaced", multi_prg_name, false},
        {"CHR image cannot be replaced", multi_chr_name, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        build_fixture build({{256, 8}, {256, 8}});
        build.fit();
        ::chmod(build.folder.path().c_str(), 0777);
        const std::string blocked = build.folder / std::string(c.blocked);
        // The image that is not blocked. It has to survive too, whichever of the two the build
        // puts in place first.
        const std::string other =
            build.folder /
            std::string(c.blocked == multi_prg_name ? multi_chr_name : multi_prg_name);
        build.folder.write(name_of(other), "earlier image");
        if (c.folder) {
            build.folder.make_folder(name_of(blocked));
        } else {
            // The folder is open to everyone, and a rename over a file needs rights on the folder
            // alone. The refusal expected below therefore has to come from the image's own
            // permissions.
            build.folder.write(name_of(blocked), "protected image");
            ::chmod(blocked.c_str(), 0444);
        }
        ::chmod(other.c_str(), 0666);
        // Root would ignore the permission bits. When the build runs in a child process, only the
        // returned text and the files tell what happened, and "built" would mean that nothing was
        // refused.
        const std::string message = testing::as_unprivileged_user([&] {
            build.build();
            return std::string("built");
        });
        EXPECT_EQ(message, std::string(c.blocked) + ": " + file_access_denied);
        EXPECT_EQ(read_all(other), "earlier image");
        EXPECT_EQ(c.folder ? is_folder(blocked) : read_all(blocked) == "protected image", true);
        EXPECT_EQ(temporary_files(build.folder.path()), 0);
    }
}

TEST(BuildMultigame, APairWithoutAnEarlierFirstImageLeavesNone)
{
    build_fixture build({{256, 8}, {256, 8}});
    build.fit();
    // The PRG image cannot replace a folder. The CHR image has no earlier version to put back, so
    // undoing the build means removing it.
    build.folder.make_folder(std::string(multi_prg_name));
    EXPECT_THROW(build.build(), io_error);
    // exists() and not is_file(), so that nothing of any kind may be left under the name.
    EXPECT_FALSE(std::filesystem::exists(build.folder / std::string(multi_chr_name)));
    EXPECT_EQ(temporary_files(build.folder.path()), 0);
}

} // namespace
} // namespace zeziver
