// Splitting a ROM into chip images: names, sizes, bytes, progress and failures.
#include "tools/split_rom.h"

#include "header/ines_header.h"
#include "platform/io_error.h"
#include "support/rom_image.h"
#include "support/scratch_mount.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace zeziver {
namespace {

using testing::make_rom;
using testing::read_all;
using testing::temp_folder;

// Every entry of a folder with its content; temporary files would show here too.
std::map<std::string, std::string> folder_content(const std::string& folder)
{
    std::map<std::string, std::string> content;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        content[entry.path().filename().string()] = read_all(entry.path().string());
    return content;
}

std::string repeated(const std::string& block, int copies)
{
    std::string bytes;
    for (int i = 0; i < copies; ++i)
        bytes += block;
    return bytes;
}

NES_class header_of(const std::string& path)
{
    NES_class info;
    std::string rom_file;
    read_ines_header(path, info, rom_file);
    return info;
}

struct expected_file {
    std::string name;
    std::size_t offset; // in the ROM
    std::size_t block;
    int copies;
};

struct split_case {
    const char* what;
    std::string rom_name;
    int prg_kb;
    int chr_kb;
    bool trainer;
    bool write_header;
    int prg_copies;
    int chr_copies;
    std::vector<expected_file> files;
};

TEST(SplitRom, WritesEachChipImageWithTheDataRepeatedByItsCopies)
{
    const split_case cases[] = {
        {"32 KB PRG, 8 KB CHR as opened",
         "Game.nes",
         32,
         8,
         false,
         false,
         1,
         1,
         {{"Game_prg.bin", 16, 32768, 1}, {"Game_chr.bin", 16 + 32768, 8192, 1}}},
        {"1 Mbit PRG, 128 kbit CHR and the header",
         "Game.nes",
         32,
         8,
         false,
         true,
         4,
         2,
         {{"Game_hdr.bin", 0, 16, 1},
          {"Game_prg_x4.bin", 16, 32768, 4},
          {"Game_chr_x2.bin", 16 + 32768, 8192, 2}}},
        {"16 KB PRG on a 4 Mbit chip",
         "Small.nes",
         16,
         8,
         false,
         false,
         32,
         1,
         {{"Small_prg_x32.bin", 16, 16384, 32}, {"Small_chr.bin", 16 + 16384, 8192, 1}}},
        {"CHR RAM writes no CHR file",
         "Ram.nes",
         32,
         0,
         false,
         true,
         2,
         1,
         {{"Ram_hdr.bin", 0, 16, 1}, {"Ram_prg_x2.bin", 16, 32768, 2}}},
        {"trainer rides in the header file, in no chip image",
         "Trainer.nes",
         16,
         8,
         true,
         true,
         1,
         4,
         {{"Trainer_hdr.bin", 0, 16 + 512, 1},
          {"Trainer_prg.bin", 528, 16384, 1},
          {"Trainer_chr_x4.bin", 528 + 16384, 8192, 4}}},
        {"48 KB on 2 Mbit leaves the chip's end unwritten",
         "Odd.nes",
         48,
         8,
         false,
         false,
         5,
         1,
         {{"Odd_prg_x5.bin", 16, 49152, 5}, {"Odd_chr.bin", 16 + 49152, 8192, 1}}},
        {"512 KB PRG on a 32 Mbit flash",
         "Big.nes",
         512,
         128,
         false,
         false,
         8,
         1,
         {{"Big_prg_x8.bin", 16, 524288, 8}, {"Big_chr.bin", 16 + 524288, 131072, 1}}},
        {"several dots: only the last extension goes",
         "a.b.nes",
         16,
         8,
         false,
         false,
         1,
         1,
         {{"a.b_prg.bin", 16, 16384, 1}, {"a.b_chr.bin", 16 + 16384, 8192, 1}}},
        {"name without extension is taken whole",
         "Plain",
         16,
         0,
         false,
         false,
         1,
         1,
         {{"Plain_prg.bin", 16, 16384, 1}}},
        {"name that is not UTF-8",
         "\xff\xe9t\xe9.nes",
         16,
         8,
         false,
         true,
         1,
         1,
         {{"\xff\xe9t\xe9_hdr.bin", 0, 16, 1},
          {"\xff\xe9t\xe9_prg.bin", 16, 16384, 1},
          {"\xff\xe9t\xe9_chr.bin", 16 + 16384, 8192, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        temp_folder roms;
        temp_folder output;
        const std::string rom = make_rom(c.prg_kb, c.chr_kb, c.trainer);
        const std::string rom_path = roms.write(c.rom_name, rom);
        const split_request request{rom_path,       output.path(),
                                    c.write_header, header_of(rom_path),
                                    c.prg_copies,   c.chr_copies};
        std::int64_t last_done = -1;
        split_rom(request, [&](std::int64_t done, std::int64_t) { last_done = done; });

        std::map<std::string, std::string> expected;
        std::size_t total = 0;
        for (const auto& file : c.files) {
            expected[file.name] = repeated(rom.substr(file.offset, file.block), file.copies);
            total += file.block * file.copies;
        }
        EXPECT_EQ(folder_content(output.path()), expected);
        EXPECT_EQ(last_done, static_cast<std::int64_t>(total));
        EXPECT_EQ(read_all(rom_path), rom) << "the ROM itself is never touched";
    }
}

TEST(SplitRom, ReportsProgressAfterEveryBlockUpToTheTotal)
{
    temp_folder folder;
    const std::string rom_path = folder.write("Game.nes", make_rom(32, 8));
    const split_request request{rom_path, folder.path(), true, header_of(rom_path), 4, 2};
    EXPECT_EQ(split_total_bytes(split_plan(request)), 131072 + 16 + 16384);

    std::vector<std::pair<std::int64_t, std::int64_t>> calls;
    split_rom(request,
              [&](std::int64_t done, std::int64_t total) { calls.emplace_back(done, total); });
    std::vector<std::pair<std::int64_t, std::int64_t>> expected{{0, 147472}, {16, 147472}};
    for (int copy = 1; copy <= 4; ++copy)
        expected.emplace_back(16 + copy * 32768, 147472);
    for (int copy = 1; copy <= 2; ++copy)
        expected.emplace_back(16 + 131072 + copy * 8192, 147472);
    EXPECT_EQ(calls, expected);
}

TEST(SplitRom, RefusesARomWithoutPrgDataBeforeTouchingAnything)
{
    temp_folder folder;
    const std::string rom_path = folder.write("Empty.nes", make_rom(0, 8));
    const split_request request{rom_path, folder.path(), true, header_of(rom_path), 1, 1};
    try {
        split_rom(request, [](std::int64_t, std::int64_t) {});
        FAIL() << "split of a ROM without PRG data went ahead";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), no_prg_to_split);
    }
    EXPECT_EQ(folder_content(folder.path()).size(), 1u);
}

TEST(SplitRom, TakesTheSizesOfNes2HeadersAndRefusesDataLargerThanTheLargestChip)
{
    const struct {
        const char* what;
        testing::rom_options rom;
        const char* refusal; // nullptr: the split goes ahead with one copy of each
    } cases[] = {
        {"4096 KB PRG fills the 32 Mbit flash",
         {.prg_kb = 4096, .chr_kb = 8, .nes2 = true},
         nullptr},
        {"exponent sizes: 8 KB PRG, 3 KB CHR",
         {.nes2 = true, .prg_exponent = 13, .chr_exponent = 10, .chr_multiplier = 1},
         nullptr},
        {"4352 KB PRG",
         {.prg_kb = 4352, .chr_kb = 8, .nes2 = true},
         "This ROM's PRG data of 4352 KB is larger than the largest chip (4096 KB)"},
        {"4096 KB CHR",
         {.prg_kb = 16, .chr_kb = 4096, .nes2 = true},
         "This ROM's CHR data of 4096 KB is larger than the largest chip (2048 KB)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        temp_folder roms;
        temp_folder output;
        const std::string rom = make_rom(c.rom);
        const std::string rom_path = roms.write("Big.nes", rom);
        const NES_class info = header_of(rom_path);
        const split_request request{rom_path, output.path(), true, info, 1, 1};
        if (c.refusal) {
            try {
                check_splittable(info);
                ADD_FAILURE() << "not refused";
            } catch (const std::invalid_argument& error) {
                EXPECT_STREQ(error.what(), c.refusal);
            }
            EXPECT_THROW(split_rom(request, [](std::int64_t, std::int64_t) {}),
                         std::invalid_argument);
            EXPECT_TRUE(folder_content(output.path()).empty()) << "nothing written";
            continue;
        }
        split_rom(request, [](std::int64_t, std::int64_t) {});
        const std::size_t prg_end = 16 + static_cast<std::size_t>(info.prg_bytes);
        const auto content = folder_content(output.path());
        EXPECT_TRUE(content.at("Big_hdr.bin") == rom.substr(0, 16));
        EXPECT_TRUE(content.at("Big_prg.bin") == rom.substr(16, prg_end - 16));
        EXPECT_TRUE(content.at("Big_chr.bin") == rom.substr(prg_end));
    }
}

// A failing split keeps the files it finished, leaves no partial file and no temporary
// file, and leaves an earlier file under the failing name as it was.
struct failure_case {
    const char* what;
    int prg_kb;
    int chr_kb;
    std::size_t rom_length; // the ROM is cut to this many bytes
    std::string failing_name;
    std::vector<std::string> finished;
    const char* message;
};

TEST(SplitRom, AFailureKeepsFinishedFilesAndTheEarlierFileOfTheFailingName)
{
    const failure_case cases[] = {
        {"ROM shorter than its header", 16, 8, 10, "Cut_hdr.bin", {}, read_beyond_end},
        {"ROM cut inside PRG",
         32,
         8,
         16 + 20000,
         "Cut_prg_x2.bin",
         {"Cut_hdr.bin"},
         read_beyond_end},
        {"ROM cut inside CHR",
         32,
         8,
         16 + 32768 + 100,
         "Cut_chr.bin",
         {"Cut_hdr.bin", "Cut_prg_x2.bin"},
         read_beyond_end},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        temp_folder roms;
        temp_folder output;
        const std::string full = make_rom(c.prg_kb, c.chr_kb);
        const std::string rom_path = roms.write("Cut.nes", full.substr(0, c.rom_length));
        output.write(c.failing_name, "earlier");
        NES_class info;
        info.prg_kb = c.prg_kb;
        info.chr_kb = c.chr_kb;
        info.prg_bytes = std::int64_t{c.prg_kb} * 1024;
        info.chr_bytes = std::int64_t{c.chr_kb} * 1024;
        const split_request request{rom_path, output.path(), true, info, 2, 1};
        try {
            split_rom(request, [](std::int64_t, std::int64_t) {});
            FAIL() << "the split did not fail";
        } catch (const io_error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        const auto content = folder_content(output.path());
        EXPECT_EQ(content.size(), c.finished.size() + 1);
        EXPECT_EQ(content.at(c.failing_name), "earlier");
        for (const auto& name : c.finished)
            EXPECT_TRUE(content.contains(name)) << name;
    }
}

TEST(SplitRom, MissingRomOrOutputFolderFailsWithTheirMessages)
{
    temp_folder folder;
    const std::string rom_path = folder.write("Game.nes", make_rom(16, 8));
    const NES_class info = header_of(rom_path);
    const struct {
        const char* what;
        std::string rom;
        std::string output;
    } cases[] = {
        {"ROM gone", folder / "Gone.nes", folder.path()},
        {"output folder gone", rom_path, folder / "gone"},
        {"output folder is a file", rom_path, rom_path},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            split_rom({c.rom, c.output, true, info, 1, 1}, [](std::int64_t, std::int64_t) {});
            FAIL() << "the split did not fail";
        } catch (const io_error& error) {
            EXPECT_STREQ(error.what(), file_not_found);
        }
    }
    EXPECT_EQ(folder_content(folder.path()).size(), 1u);
}

TEST(SplitRom, OutputFolderWithoutWritePermissionIsAccessDenied)
{
    temp_folder roms;
    temp_folder output;
    const std::string rom_path = roms.write("Game.nes", make_rom(16, 8));
    const testing::unwritable_folder unwritable(output.path());
    if (!unwritable.ready())
        GTEST_SKIP() << "cannot make a folder unwritable here: " << testing::why_test_mounts_fail();
    try {
        split_rom({rom_path, output.path(), false, header_of(rom_path), 1, 1},
                  [](std::int64_t, std::int64_t) {});
        FAIL() << "the split did not fail";
    } catch (const io_error& error) {
        EXPECT_STREQ(error.what(), file_access_denied);
    }
}

TEST(SplitRom, DiskFullLeavesTheEarlierFileAndNoPartialOne)
{
    temp_folder roms;
    temp_folder output;
    const std::string rom_path = roms.write("Game.nes", make_rom(128, 8));
    const testing::scratch_mount small(output.path(), 64 * 1024);
    if (!small.mounted())
        GTEST_SKIP() << "cannot mount a small file system here: "
                     << testing::why_test_mounts_fail();
    output.write("Game_prg.bin", "earlier");
    try {
        split_rom({rom_path, output.path(), true, header_of(rom_path), 1, 1},
                  [](std::int64_t, std::int64_t) {});
        FAIL() << "the split did not fail";
    } catch (const io_error& error) {
        EXPECT_STREQ(error.what(), disk_full);
    }
    const auto content = folder_content(output.path());
    EXPECT_EQ(content.size(), 2u);
    EXPECT_EQ(content.at("Game_prg.bin"), "earlier");
    EXPECT_EQ(content.at("Game_hdr.bin").size(), 16u);
}

} // namespace
} // namespace zeziver
