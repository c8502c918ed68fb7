// Reading a ROM's CHR data alone for the tiles view.
#include "tools/chr_rom.h"

#include "platform/io_error.h"
#include "support/rom_image.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace zeziver {
namespace {

using testing::make_rom;
using testing::rom_data;
using testing::rom_options;
using testing::rom_part;
using testing::temp_folder;

// Gives the bytes the same type as rom_data's result, so that the two compare directly.
std::string text_of(const std::vector<unsigned char>& data)
{
    return {data.begin(), data.end()};
}

TEST(ChrRom, ReadsTheChrDataBehindHeaderTrainerAndPrg)
{
    // The pattern depends on the part, so bytes taken from the trainer or PRG by a wrong offset do
    // not match. The exponent case has 2^4 x 3 = 48 bytes of CHR, and the CHR RAM case expects
    // empty data and a size of 0.
    const struct {
        const char* what;
        rom_options rom;
    } cases[] = {
        {"iNES", {.prg_kb = 32, .chr_kb = 8}},
        {"iNES with a trainer", {.prg_kb = 16, .chr_kb = 16, .trainer = true}},
        {"dirty header", {.prg_kb = 128, .chr_kb = 128, .text_from_byte7 = "DiskDude!"}},
        {"NES 2.0, mapper above 255", {.prg_kb = 64, .chr_kb = 32, .mapper = 0x123, .nes2 = true}},
        {"NES 2.0 exponent size: 3 x 16 bytes of CHR",
         {.prg_kb = 16, .nes2 = true, .chr_exponent = 4, .chr_multiplier = 1}},
        {"CHR RAM", {.prg_kb = 32}},
    };
    temp_folder folder;
    for (const auto& c : cases) {
        // The cases share one file name; each write truncates what the case before left.
        const std::string path = folder.write("game.nes", make_rom(c.rom));
        const chr_rom rom = read_chr_rom(path);
        EXPECT_EQ(text_of(rom.data), rom_data(c.rom, rom_part::chr)) << c.what;
        EXPECT_EQ(rom.header.chr_bytes, static_cast<std::int64_t>(rom.data.size())) << c.what;
    }
}

TEST(ChrRom, ShowsAtMostTheLargestChrChip)
{
    // 4096 KB are 512 units of 8 KB, more than the single iNES size byte can count, hence NES 2.0.
    const rom_options options{.prg_kb = 16, .chr_kb = 4096, .nes2 = true};
    temp_folder folder;
    const chr_rom rom = read_chr_rom(folder.write("big.nes", make_rom(options)));
    // The header keeps reporting the full size while the data stops at shown_chr_limit, so the two
    // may differ for such a ROM.
    EXPECT_EQ(rom.header.chr_bytes, 4096 * 1024);
    EXPECT_EQ(
        text_of(rom.data),
        rom_data(options, rom_part::chr).substr(0, static_cast<std::size_t>(shown_chr_limit)));
}

TEST(ChrRom, FailuresCarryTheFileMessages)
{
    temp_folder folder;
    // 16 + 32768 + 8192 = 40976 bytes, less the last one. Header and PRG stay complete and just
    // the final CHR byte is missing.
    std::string short_rom = make_rom(32, 8);
    short_rom.pop_back();
    // The files and the folder are made while this table is initialized, so they exist before the
    // loop starts.
    const struct {
        const char* what;
        std::string path;
        const char* message;
    } cases[] = {
        {"CHR cut short", folder.write("short.nes", short_rom), read_beyond_end},
        {"header cut short", folder.write("tiny.nes", "NES\x1a"), read_beyond_end},
        {"missing", folder / "gone.nes", file_not_found},
        {"a folder", folder.make_folder("dir.nes"), file_access_denied},
    };
    for (const auto& c : cases) {
        try {
            // An exception of another type is not caught here and fails the test.
            read_chr_rom(c.path);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const io_error& error) {
            EXPECT_STREQ(error.what(), c.message) << c.what;
        }
    }
}

} // namespace
} // namespace zeziver
