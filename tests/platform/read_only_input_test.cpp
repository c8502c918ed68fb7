// ROMs the user may only read: they show, split, splice and join a multigame list, while
// the in-place header writes refuse them and leave them as they were.
#include "editor/header_writer.h"
#include "header/ines_header.h"
#include "platform/io_error.h"
#include "support/rom_image.h"
#include "support/scratch_mount.h"
#include "support/temp_folder.h"
#include "support/unprivileged_user.h"
#include "tools/multigame_build.h"
#include "tools/multigame_fit.h"
#include "tools/splice_rom.h"
#include "tools/split_rom.h"

#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace zeziver {
namespace {

using testing::make_rom;
using testing::read_all;
using testing::temp_folder;

// Everything the program does with a ROM, in the order a user would; returns what each step
// said, one line each.
std::string use_rom(const std::string& rom, const std::string& output)
{
    std::string said;
    // Runs one action and adds its name with "ok" or the exception's text. The exception stops
    // here, so a refused step doesn't keep the later ones from running.
    const auto step = [&](const char* name, const std::function<void()>& action) {
        said += name;
        try {
            action();
            said += ": ok\n";
        } catch (const std::exception& error) {
            said += std::string(": ") + error.what() + "\n";
        }
    };
    // Filled by the summary step and read by split and save, so summary has to run first.
    NES_class record;
    step("summary", [&] { record = read_ines_header(rom); });
    step("split", [&] {
        split_rom(split_request{rom, output, true, record, 1, 1},
                  [](std::int64_t, std::int64_t) {});
    });
    step("splice", [&] {
        splice_rom(splice_request{rom, rom, rom, output + "/spliced.nes"},
                   [](std::int64_t, std::int64_t) {});
    });
    step("multigame", [&] {
        multigame_state state;
        // A true result means the games were refused; throwing turns it into a line of text like
        // any other failure.
        if (add_games(state, {rom, rom}))
            throw std::runtime_error("refused");
        fit_multi_chip(state, chip_list::prg);
        fit_multi_chip(state, chip_list::chr);
        build_multigame(state, output, nullptr);
    });
    // From here on the steps write into the ROM itself, while those above write to output.
    step("save", [&] { write_header(rom, cleaned_header(record)); });
    step("clear", [&] { clear_header(rom); });
    return said;
}

// Dirty, so that Clear has something to write.
const std::string dirty_rom = make_rom({.prg_kb = 32, .chr_kb = 8, .text_from_byte7 = "DiskDude!"});

// Compared as one string, so the order of the steps counts as well as their results.
constexpr const char* expected_steps = "summary: ok\n"
                                       "split: ok\n"
                                       "splice: ok\n"
                                       "multigame: ok\n"
                                       "save: File access denied\n"
                                       "clear: File access denied\n";

// The ROM is written before the read-only mount covers its folder, since no file could be made
// there afterwards. The output has a folder of its own, which stays writable. Where mounting isn't
// permitted the test is skipped, not failed.
TEST(ReadOnlyInput, RomOnAReadOnlyVolumeIsUsedButNeverWritten)
{
    temp_folder shelf;
    temp_folder output;
    const std::string rom = shelf.write("game.nes", dirty_rom);
    const testing::read_only_bind_mount read_only(shelf.path());
    if (!read_only.mounted())
        GTEST_SKIP() << "no read-only mount: " << testing::why_test_mounts_fail();
    EXPECT_EQ(use_rom(rom, output.path()), expected_steps);
    EXPECT_EQ(read_all(rom), dirty_rom);
}

// Permission bits don't hold back root, so the steps run as an unprivileged user. Mode 0755 lets
// that user reach the ROM and 0777 lets it write the output; 0444 on the file bars writing into
// it, and 0555 on the shelf bars putting another file in its place.
TEST(ReadOnlyInput, RomTheUserMayOnlyReadIsUsedButNeverWritten)
{
    temp_folder folder;
    ::chmod(folder.path().c_str(), 0755);
    const std::string output = folder.make_folder("output");
    ::chmod(output.c_str(), 0777);
    const std::string shelf = folder.make_folder("shelf");
    const std::string rom = folder.write("shelf/game.nes", dirty_rom);
    ::chmod(rom.c_str(), 0444);
    ::chmod(shelf.c_str(), 0555);
    EXPECT_EQ(testing::as_unprivileged_user([&] { return use_rom(rom, output); }), expected_steps);
    EXPECT_EQ(read_all(rom), dirty_rom);
}

} // namespace
} // namespace zeziver
