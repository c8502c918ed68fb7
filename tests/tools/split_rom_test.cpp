// Splitting a ROM into chip images: names, sizes, bytes, progress and failures.
#include "tools/split_rom.h"

#include "header/ines_header.h"
#include "platform/io_error.h"
#include "platform/paths.h"
#include "platform/refusal.h"
#include "support/rom_image.h"
#include "support/temp_folder.h"
#include "support/unprivileged_user.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace zeziver {
namespace {

using testing::make_rom;
using testing::read_all;
using testing::temp_folder;

// Checks the splitter end to end on real files: a test builds a ROM in a temporary folder, reads
// its header into a request, calls split_rom and compares what the output folder then holds with
// bytes cut from the same ROM. Failure tests put earlier images in place first and expect them
// unchanged, along with an exact message. The chip choice and the piece names are tested as plain
// functions, without files. The cases are tables run in a loop, with fresh folders wherever a case
// writes files, so one case leaves nothing for the next.
constexpr const char* a_folder = "(a folder)";

// Every entry of a folder with its content; temporary files would show here too.
std::map<std::string, std::string> folder_content(const std::string& folder)
{
    // Keyed by name, so the order in which the directory is listed does not matter and two folders
    // compare with one ==. The listing does not descend: a subfolder appears only as the a_folder
    // mark, whatever it holds.
    std::map<std::string, std::string> content;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        content[entry.path().filename().string()] =
            entry.is_directory() ? a_folder : read_all(entry.path().string());
    return content;
}

// Builds the expected chip image independently of the splitter: repeated("ab", 3) gives "ababab",
// and zero copies give an empty string.
std::string repeated(const std::string& block, int copies)
{
    std::string bytes;
    for (int i = 0; i < copies; ++i)
        bytes += block;
    return bytes;
}

// One output file described as a slice of the ROM: block bytes from offset, written copies times.
// The file on disk is therefore block * copies bytes long, e.g. 32768 * 4 = 131072 for
// Game_prg_x4.bin.
struct expected_file {
    std::string name;
    // Counted from the start of the file, header included: PRG starts at 16, or at 16 + 512 = 528
    // when a trainer lies between the header and the PRG data.
    std::size_t offset; // in the ROM
    std::size_t block;
    int copies;
};

// One row of the table below. The fields are filled by position, so a new field or a changed order
// has to be carried through each row.
struct split_case {
    const char* what;
    std::string rom_name;
    int prg_kb;
    int chr_kb;
    bool trainer;
    bool write_header;
    // The copies go into the request as they are and also decide the name: 4 gives the suffix _x4,
    // while 1 gives no suffix.
    int prg_copies;
    int chr_copies;
    std::vector<expected_file> files;
};

TEST(SplitRom, WritesEachChipImageWithTheDataRepeatedByItsCopies)
{
    // Offsets are written as sums to show the layout: CHR begins where PRG ends, e.g. 16 + 32768.
    // In the 48 KB row five copies make 240 KB of a 256 KB chip; a sixth would need 288 KB, so the
    // file stops 16 KB short and is not padded.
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
        // The ROM lives apart from the output, so the listing of the output folder holds nothing
        // but what the split wrote.
        temp_folder roms;
        temp_folder output;
        const std::string rom = make_rom(c.prg_kb, c.chr_kb, c.trainer);
        const std::string rom_path = roms.write(c.rom_name, rom);
        const split_request request{rom_path,       output.path(),
                                    c.write_header, read_ines_header(rom_path),
                                    c.prg_copies,   c.chr_copies};
        // No real byte count is negative, so a split that reports no progress at all fails the
        // comparison with the total.
        std::int64_t last_done = -1;
        split_rom(request, [&](std::int64_t done, std::int64_t) { last_done = done; });

        std::map<std::string, std::string> expected;
        std::size_t total = 0;
        for (const auto& file : c.files) {
            // The slice comes from the bytes in memory, not from the file, so a split that damaged
            // the ROM could not make its own output look right.
            expected[file.name] = repeated(rom.substr(file.offset, file.block), file.copies);
            total += file.block * file.copies;
        }
        // Whole maps are compared, so an extra file fails as surely as a missing or wrong one: a
        // header that was not asked for, a CHR file for a CHR RAM game, or a temporary file left
        // behind.
        EXPECT_EQ(folder_content(output.path()), expected);
        EXPECT_EQ(last_done, static_cast<std::int64_t>(total));
        EXPECT_EQ(read_all(rom_path), rom) << "the ROM itself is never touched";
    }
}

// Pins the exact sequence of calls, which a progress bar depends on: a first call with 0 done,
// then one after the header and one after each copy, with the same total throughout.
TEST(SplitRom, ReportsProgressAfterEveryBlockUpToTheTotal)
{
    temp_folder folder;
    const std::string rom_path = folder.write("Game.nes", make_rom(32, 8));
    const split_request request{rom_path, folder.path(), true, read_ines_header(rom_path), 4, 2};
    // The plan takes the ROM's length, here 40976 bytes. The total counts bytes written, not read:
    // four PRG copies (131072), the header (16) and two CHR copies (16384) make 147472.
    EXPECT_EQ(split_total_bytes(split_plan(request, 16 + 32768 + 8192)), 131072 + 16 + 16384);

    std::vector<std::pair<std::int64_t, std::int64_t>> calls;
    split_rom(request,
              [&](std::int64_t done, std::int64_t total) { calls.emplace_back(done, total); });
    std::vector<std::pair<std::int64_t, std::int64_t>> expected{{0, 147472}, {16, 147472}};
    // PRG steps run 32784, 65552, 98320, 131088: the 16 header bytes are already counted before
    // the first copy.
    for (int copy = 1; copy <= 4; ++copy)
        expected.emplace_back(16 + copy * 32768, 147472);
    // CHR goes on from 131088 to 139280 and ends at 147472, the total, so the last call reports a
    // finished split.
    for (int copy = 1; copy <= 2; ++copy)
        expected.emplace_back(16 + 131072 + copy * 8192, 147472);
    EXPECT_EQ(calls, expected);
}

// The header is asked for and CHR data exists, so there would be something to write; the refusal
// has to come before either file is begun.
TEST(SplitRom, RefusesARomWithoutPrgDataBeforeTouchingAnything)
{
    temp_folder folder;
    const std::string rom_path = folder.write("Empty.nes", make_rom(0, 8));
    const split_request request{rom_path, folder.path(), true, read_ines_header(rom_path), 1, 1};
    try {
        split_rom(request, [](std::int64_t, std::int64_t) {});
        FAIL() << "split of a ROM without PRG data went ahead";
    } catch (const refusal& error) {
        EXPECT_STREQ(error.what(), no_prg_to_split);
    }
    // The ROM shares the folder with the output, so the single entry left is the ROM itself.
    EXPECT_EQ(folder_content(folder.path()).size(), 1u);
}

// The limits are inclusive: PRG data of 4096 KB still goes through, 4352 KB does not, and CHR has
// its own lower limit of 2048 KB. The exponent row has PRG of 2^13 = 8192 bytes and CHR of 2^10 *
// (2 * 1 + 1) = 3072 bytes, sizes that are not whole 16 KB and 8 KB units.
TEST(SplitRom, TakesTheSizesOfNes2HeadersAndRefusesDataLargerThanTheLargestChip)
{
    const struct {
        const char* what;
        testing::rom_options rom;
        // Doubles as the switch between the two halves of the loop: a text means both the check
        // and the split must refuse, nullptr means the bytes are compared.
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
        const NES_class info = read_ines_header(rom_path);
        const split_request request{rom_path, output.path(), true, info, 1, 1};
        if (c.refusal) {
            try {
                check_splittable(info);
                // ADD_FAILURE does not leave the function, unlike FAIL, so the split below and the
                // remaining cases are still tested.
                ADD_FAILURE() << "not refused";
            } catch (const refusal& error) {
                EXPECT_STREQ(error.what(), c.refusal);
            }
            // split_rom has to refuse by itself as well: a caller that skipped check_splittable
            // must not get a partly written set.
            EXPECT_THROW(split_rom(request, [](std::int64_t, std::int64_t) {}), refusal);
            EXPECT_TRUE(folder_content(output.path()).empty()) << "nothing written";
            continue;
        }
        split_rom(request, [](std::int64_t, std::int64_t) {});
        // Taken from prg_bytes, since an exponent size need not be a whole number of 16 KB units:
        // 16 + 8192 = 8208 in the second row, with CHR running from there to the end of the ROM.
        const std::size_t prg_end = 16 + static_cast<std::size_t>(info.prg_bytes);
        const auto content = folder_content(output.path());
        // EXPECT_TRUE on a comparison keeps a failure short; EXPECT_EQ would print both strings,
        // up to 4 MB of binary data.
        EXPECT_TRUE(content.at("Big_hdr.bin") == rom.substr(0, 16));
        EXPECT_TRUE(content.at("Big_prg.bin") == rom.substr(16, prg_end - 16));
        EXPECT_TRUE(content.at("Big_chr.bin") == rom.substr(prg_end));
    }
}

// A ROM shorter than its header says is refused before any file is begun: an earlier file of
// any output name stays as it was, and nothing else appears.
TEST(SplitRom, ARomShorterThanItsHeaderSaysIsRefusedBeforeAnythingIsWritten)
{
    const struct {
        const char* what;
        // The whole ROM is 16 + 32768 + 8192 = 40976 bytes. The cuts fall in the header, in PRG,
        // in CHR and at 40975, so being short by a single byte is enough to be refused.
        std::size_t rom_length; // the ROM is cut to this many bytes
    } cases[] = {
        {"ROM shorter than its header", 10},
        {"ROM cut inside PRG", 16 + 20000},
        {"ROM cut inside CHR", 16 + 32768 + 100},
        {"ROM one byte short", 16 + 32768 + 8191},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        temp_folder roms;
        temp_folder output;
        const std::string rom_path = roms.write("Cut.nes", make_rom(32, 8).substr(0, c.rom_length));
        // These are the names this request would write, _x2 included because it asks for two PRG
        // copies, so an image begun too early would show as a changed text.
        const std::map<std::string, std::string> earlier{{"Cut_hdr.bin", "earlier header"},
                                                         {"Cut_prg_x2.bin", "earlier PRG"},
                                                         {"Cut_chr.bin", "earlier CHR"}};
        for (const auto& [name, bytes] : earlier)
            output.write(name, bytes);
        // Filled in by hand because the ROM cut to 10 bytes has no whole header to read. It
        // describes the uncut ROM, which is what makes the file too short.
        NES_class info;
        info.prg_kb = 32;
        info.chr_kb = 8;
        info.prg_bytes = 32768;
        info.chr_bytes = 8192;
        const split_request request{rom_path, output.path(), true, info, 2, 1};
        // A successful split reports 0 bytes done before it writes, so even that first call must
        // not come when the ROM is too short.
        bool progressed = false;
        try {
            split_rom(request, [&](std::int64_t, std::int64_t) { progressed = true; });
            FAIL() << "the split did not fail";
        } catch (const io_error& error) {
            EXPECT_STREQ(error.what(), read_beyond_end);
        }
        EXPECT_FALSE(progressed);
        EXPECT_EQ(folder_content(output.path()), earlier);
    }
}

// The images of a split replace their earlier files together: when one name cannot take its
// image, every earlier image stays as it was and the message names that file.
TEST(SplitRom, AnImageThatCannotBeReplacedLeavesEveryEarlierImageAndIsNamed)
{
    const struct {
        const char* what;
        std::string blocked;
        // Selects the kind of obstacle: true puts a directory under the blocked name, false a file
        // with mode 0444. Both must end in the same access denied message.
        bool folder; // a folder of the image's name, else a file the user may not replace
    } cases[] = {
        {"header file is someone else's", "Game_hdr.bin", false},
        {"PRG name is a folder", "Game_prg.bin", true},
        {"CHR file is someone else's", "Game_chr.bin", false},
        {"CHR name is a folder", "Game_chr.bin", true},
        {"rest file is someone else's", "Game_rest.bin", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        temp_folder roms;
        temp_folder output;
        // The five bytes after CHR make the split write a rest file too, so all four names are in
        // play and any of them can be the blocked one.
        const std::string rom_path = roms.write("Game.nes", make_rom(16, 8) + "TITLE");
        std::map<std::string, std::string> earlier;
        for (const char* name : {"Game_hdr.bin", "Game_prg.bin", "Game_chr.bin", "Game_rest.bin"})
            earlier[name] = std::string("earlier ") + name;
        // Replaces the text just set for that name, so the loop below makes a folder there and the
        // final comparison expects it still to be one.
        if (c.folder)
            earlier[c.blocked] = a_folder;
        for (const auto& [name, bytes] : earlier) {
            if (bytes == a_folder) {
                output.make_folder(name);
                continue;
            }
            // Only the blocked file is read-only; the others and the folder are opened to
            // everyone. POSIX would let a read-only file in such a folder be renamed over, so the
            // denial has to come from the split respecting the file's own mode.
            const std::string path = output.write(name, bytes);
            ::chmod(path.c_str(), name == c.blocked ? 0444 : 0666);
        }
        ::chmod(output.path().c_str(), 0777);
        ::chmod(roms.path().c_str(), 0755);
        ::chmod(rom_path.c_str(), 0644);
        // The ROM and its folder are made readable above so that the other user can open the ROM;
        // otherwise the split would fail on its input and not on the blocked image.
        const NES_class info = read_ines_header(rom_path);
        // File modes do not hold back root, so the split runs as an ordinary user. If nothing
        // stops it, the lambda returns "split", which cannot equal the expected message.
        const std::string message = testing::as_unprivileged_user([&] {
            split_rom({rom_path, output.path(), true, info, 1, 1},
                      [](std::int64_t, std::int64_t) {});
            return std::string("split");
        });
        EXPECT_EQ(message, c.blocked + ": " + file_access_denied);
        EXPECT_EQ(folder_content(output.path()), earlier)
            << "every earlier image as it was, no temporary file";
    }
}

// What the file holds after the CHR data (NES 2.0 miscellaneous ROMs, a PlayChoice INST-ROM, a
// title) goes to the rest file, so that no byte of the ROM is lost.
TEST(SplitRom, DataAfterTheChrDataGoesToTheRestFile)
{
    const struct {
        const char* what;
        testing::rom_options rom;
        // Appended to the ROM as it is and expected back byte for byte in the rest file. An empty
        // string stands for a ROM that ends with its CHR data, or with its PRG data if it has no
        // CHR.
        std::string after;
        // Must be listed in sorted order, because the names are collected from a std::map and
        // compared as a sequence.
        std::vector<std::string> files;
    } cases[] = {
        {"a title after the CHR data",
         {.prg_kb = 16, .chr_kb = 8},
         std::string(128, 'T'),
         {"Game_chr.bin", "Game_hdr.bin", "Game_prg.bin", "Game_rest.bin"}},
        {"PlayChoice INST-ROM and PROM",
         {.prg_kb = 32, .chr_kb = 16, .playchoice = true},
         testing::patterned(8192 + 32, 9),
         {"Game_chr.bin", "Game_hdr.bin", "Game_prg.bin", "Game_rest.bin"}},
        {"NES 2.0 miscellaneous ROM",
         {.prg_kb = 32, .chr_kb = 8, .mapper = 1, .nes2 = true, .misc_roms = 1},
         testing::patterned(4096, 3),
         {"Game_chr.bin", "Game_hdr.bin", "Game_prg.bin", "Game_rest.bin"}},
        {"CHR RAM: the rest follows the PRG data",
         {.prg_kb = 16},
         "after the PRG",
         {"Game_hdr.bin", "Game_prg.bin", "Game_rest.bin"}},
        {"nothing after the CHR data: no rest file",
         {.prg_kb = 16, .chr_kb = 8},
         "",
         {"Game_chr.bin", "Game_hdr.bin", "Game_prg.bin"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        temp_folder roms;
        temp_folder output;
        const std::string rom = make_rom(c.rom) + c.after;
        const std::string rom_path = roms.write("Game.nes", rom);
        std::int64_t total = 0;
        // The returned parts must match the files on disk in number, so a rest file counts as a
        // part and a ROM without CHR data yields no empty one.
        const std::vector<split_part> written =
            split_rom({rom_path, output.path(), true, read_ines_header(rom_path), 1, 1},
                      [&](std::int64_t, std::int64_t all) { total = all; });
        const auto content = folder_content(output.path());
        std::vector<std::string> names;
        for (const auto& [name, bytes] : content)
            names.push_back(name);
        EXPECT_EQ(names, c.files);
        EXPECT_EQ(written.size(), c.files.size());
        // With the header written and one copy of each part, the total equals the ROM's length,
        // e.g. 16 + 16384 + 8192 + 128 = 24720 in the first row. Any byte left out or counted
        // twice breaks this.
        EXPECT_EQ(total, static_cast<std::int64_t>(rom.size()));
        // The guard is needed because at() throws for a missing name, and without trailing data
        // there is no rest file.
        if (!c.after.empty()) {
            EXPECT_TRUE(content.at("Game_rest.bin") == c.after);
        }
    }
}

// The chips a split starts from and the ones a user picks: the data once on the smallest chip
// that holds it, whole copies filling a picked chip.
TEST(SplitPlan, OpensOnTheSmallestChipWithOneCopyAndFillsAPickedChip)
{
    // Copies on a picked chip are chip size divided by data size, rounded down: 128 / 32 = 4 on 1
    // Mbit, 256 / 48 gives 5 on 2 Mbit, and 2048 / 8 = 256 on 16 Mbit. Opening gives one copy even
    // where two would fit, as for 8 KB PRG on the 16 KB chip.
    const struct {
        const char* what;
        chip_list list;
        int size_kb;
        int picked; // -1: as opened
        // Position in the list, then copies. The position can differ from the picked one: 256 KB
        // does not fit the 128 KB chip at 3, so the result is chip 4 with one copy.
        chip_choice chip;
    } cases[] = {
        {"8 KB PRG opens on the 128 kbit chip, once", chip_list::prg, 8, -1, {0, 1}},
        {"8 KB PRG on that chip picked: two copies fill it", chip_list::prg, 8, 0, {0, 2}},
        {"3 KB CHR opens on the 64 kbit chip, once", chip_list::chr, 3, -1, {0, 1}},
        {"32 KB PRG opens on its own size", chip_list::prg, 32, -1, {1, 1}},
        {"32 KB PRG on 1 Mbit", chip_list::prg, 32, 3, {3, 4}},
        {"48 KB on 2 Mbit: five copies", chip_list::prg, 48, 4, {4, 5}},
        {"a chip too small is raised to the smallest that holds the data",
         chip_list::prg,
         256,
         3,
         {4, 1}},
        {"8 KB CHR on 16 Mbit", chip_list::chr, 8, 8, {8, 256}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const chip_choice chip = c.picked < 0 ? opening_chip(c.list, c.size_kb)
                                              : picked_chip(c.list, c.picked, c.size_kb);
        EXPECT_EQ(chip, c.chip);
    }
}

// The two sides fail differently: a missing ROM gives the bare message and an empty path, while an
// output problem names the file being written and carries its full path. The header file is named
// because it is the first one written.
TEST(SplitRom, MissingRomOrOutputFolderFailsWithTheirMessages)
{
    temp_folder folder;
    const std::string rom_path = folder.write("Game.nes", make_rom(16, 8));
    // Read from the ROM that exists and shared by the cases, so with "Gone.nes" it is the split
    // that fails and not the reading of the header.
    const NES_class info = read_ines_header(rom_path);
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
            // A file that cannot be written is named; the ROM is the one input.
            EXPECT_EQ(error.what(), c.rom == rom_path
                                        ? std::string("Game_hdr.bin: ") + file_not_found
                                        : std::string(file_not_found));
            EXPECT_EQ(error.path(),
                      c.rom == rom_path ? join_path(c.output, "Game_hdr.bin") : std::string());
        }
    }
    // Only the ROM remains: the split does not create the missing output folder, and using the
    // ROM's own path as a folder leaves it in place.
    EXPECT_EQ(folder_content(folder.path()).size(), 1u);
}

// A split replaces its whole set: the pieces an earlier split of that name left and this one
// does not write go to the trash, so that a splice of the folder's pieces never mixes two.
TEST(SplitRom, PiecesOfAnEarlierSplitThatTheNewOneDoesNotWriteGoToTheTrash)
{
    const struct {
        const char* what;
        testing::rom_options earlier;
        std::string earlier_after;
        int earlier_prg_copies;
        testing::rom_options later;
        // Besides the new set this holds two files put there by hand, notes.txt and
        // Game_prg_x01.bin, which the clean-up must leave alone.
        std::vector<std::string> left; // the folder after the second split
        std::vector<std::string> trashed;
    } cases[] = {
        {"a rest file, then a plain ROM",
         {.prg_kb = 16, .chr_kb = 8},
         "title",
         1,
         {.prg_kb = 16, .chr_kb = 8},
         {"Game_chr.bin", "Game_hdr.bin", "Game_prg.bin", "notes.txt", "Game_prg_x01.bin"},
         {"Game_rest.bin"}},
        {"CHR ROM, then CHR RAM",
         {.prg_kb = 16, .chr_kb = 8},
         "",
         1,
         {.prg_kb = 16},
         {"Game_hdr.bin", "Game_prg.bin", "notes.txt", "Game_prg_x01.bin"},
         {"Game_chr.bin"}},
        {"four copies, then one",
         {.prg_kb = 32, .chr_kb = 8},
         "",
         4,
         {.prg_kb = 32, .chr_kb = 8},
         {"Game_chr.bin", "Game_hdr.bin", "Game_prg.bin", "notes.txt", "Game_prg_x01.bin"},
         {"Game_prg_x4.bin"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // XDG_DATA_HOME points into this folder before the first split, so discarded pieces land
        // under data/Trash/files here and not in the trash of whoever runs the test. A new folder
        // for each case keeps the trash empty at the start.
        temp_folder work;
        ::setenv("XDG_DATA_HOME", (work / "data").c_str(), 1);
        const std::string output = work.make_folder("chips");
        work.write("chips/notes.txt", "mine");
        // Looks like a piece of this ROM, but a split writes its copy counts without a leading
        // zero, so the file must not be taken for a leftover.
        work.write("chips/Game_prg_x01.bin", "not a copies label");
        const std::string rom = work.write("Game.nes", make_rom(c.earlier) + c.earlier_after);
        split_rom({rom, output, true, read_ines_header(rom), c.earlier_prg_copies, 1},
                  [](std::int64_t, std::int64_t) {});
        // Overwrites the ROM under the same path: pieces are matched by the ROM's name, so both
        // splits must be of "Game" for the second to clear what the first left.
        work.write("Game.nes", make_rom(c.later));
        split_rom({rom, output, true, read_ines_header(rom), 1, 1},
                  [](std::int64_t, std::int64_t) {});
        ::unsetenv("XDG_DATA_HOME");
        // The case is const and its list is not in sorted order, so a copy is sorted to match the
        // sorted listing.
        std::vector<std::string> left = c.left;
        std::sort(left.begin(), left.end());
        EXPECT_EQ(testing::sorted_entries(output), left);
        for (const std::string& name : c.trashed)
            EXPECT_TRUE(std::filesystem::exists(work / ("data/Trash/files/" + name))) << name;
    }
}

// This match decides which files a later split may move to the trash, so a name that is merely
// similar has to be rejected.
TEST(SplitRom, OnlyTheNamesASplitWritesArePieces)
{
    for (const char* name :
         {"Game_hdr.bin", "Game_prg.bin", "Game_chr_x2.bin", "Game_prg_x16.bin", "Game_rest.bin"})
        EXPECT_TRUE(is_split_piece(name, "Game")) << name;
    // Near misses: a count of 1 (a single copy has no suffix), a leading zero, no count, a
    // different letter case in the extension or the name, another ROM's name, an unknown part and
    // a text after .bin.
    for (const char* name :
         {"Game_prg_x1.bin", "Game_prg_x01.bin", "Game_prg_x.bin", "Game_rest.BIN", "game_prg.bin",
          "Game.b_prg.bin", "Game_tiles.bin", "Game_prg.bin.bak"})
        EXPECT_FALSE(is_split_piece(name, "Game")) << name;
}

} // namespace
} // namespace zeziver
