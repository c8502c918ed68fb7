// Splicing header, PRG and CHR files into a ROM, and the split-then-splice round trip.
#include "tools/splice_rom.h"

#include "header/ines_header.h"
#include "platform/io_error.h"
#include "support/rom_image.h"
#include "support/temp_folder.h"
#include "tools/split_rom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace zeziver {
namespace {

using testing::make_rom;
using testing::read_all;
using testing::sorted_entries;
using testing::temp_folder;

// Writes small header, PRG and CHR files into a temporary folder, splices them and compares the
// output byte for byte with what was put in. The tests cover plain joining, progress calls, an
// output that names an input, failures, and a round trip in which split_rom makes the pieces that
// splice_rom joins again. The last test runs no splice: it checks the text splice_question gives
// when the sizes or the header look wrong. Tests that do not look at progress pass no_progress.
void no_progress(std::int64_t, std::int64_t) {}

struct splice_case {
    const char* what;
    std::string header;
    std::string prg;
    // nullopt means no CHR file is handed over, while an empty string means a file of 0 bytes.
    // Both add nothing to the output, but the second leaves one more file in the folder.
    std::optional<std::string> chr;
};

TEST(SpliceRom, JoinsTheInputsWholeWithNothingExaminedOrAdjusted)
{
    // Cut at fixed offsets: 16 header bytes, 32 * 1024 = 32768 bytes of PRG, and the remaining
    // 8192 bytes of CHR.
    const std::string rom = make_rom(32, 8);
    const std::string header = rom.substr(0, 16);
    const std::string prg = rom.substr(16, 32768);
    const std::string chr = rom.substr(16 + 32768);
    const splice_case cases[] = {
        {"header, PRG and CHR", header, prg, chr},
        {"no CHR file", header, prg, std::nullopt},
        {"a header that is not 16 bytes is joined all the same", "NES\x1a\x02", prg, chr},
        {"empty PRG and CHR files", header, "", ""},
        {"empty header file", "", prg, chr},
        {"sizes that are no whole units", header, std::string(1000, 'p'), std::string(3, 'c')},
        {"four PRG copies under a header that announces one", header, prg + prg + prg + prg, chr},
        {"files larger than a header can announce, streamed in blocks", header,
         std::string(4096 * 1024 + 5, '\xA5'), std::string(2048 * 1024 + 3, '\x5A')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        temp_folder folder;
        // The output exists beforehand, so each case also shows that old content is replaced and
        // not appended to or partly kept.
        const std::string out = folder.write("RER_Spliced.nes", "an earlier output");
        const std::string prg_path = folder.write("p.bin", c.prg);
        std::optional<std::string> chr_path;
        if (c.chr)
            chr_path = folder.write("c.bin", *c.chr);
        splice_rom({folder.write("h.bin", c.header), prg_path, chr_path, out}, no_progress);
        // The expected bytes are the plain concatenation, even where the header contradicts the
        // sizes: splice_rom does not judge its inputs, that is left to splice_question.
        EXPECT_EQ(read_all(out), c.header + c.prg + c.chr.value_or(""));
        EXPECT_EQ(read_all(prg_path), c.prg) << "inputs are only read";
        // Header, PRG and output make 3 files, a CHR file makes 4. One more would be a leftover of
        // the writing.
        EXPECT_EQ(sorted_entries(folder.path()).size(), c.chr ? 4u : 3u)
            << "no temporary file left";
    }
}

TEST(SpliceRom, ReportsProgressFromZeroToTheSumOfTheInputs)
{
    temp_folder folder;
    std::vector<std::pair<std::int64_t, std::int64_t>> calls;
    splice_rom({folder.write("h.bin", std::string(16, 'h')),
                folder.write("p.bin", std::string(32768, 'p')), std::nullopt, folder / "out.nes"},
               [&](std::int64_t done, std::int64_t total) { calls.emplace_back(done, total); });
    // The total is 16 + 32768 = 32784. There is one call before any byte is copied, one after the
    // header and one after the PRG data. The whole list is compared, so a block size below 32768
    // bytes would add calls and fail here.
    const std::vector<std::pair<std::int64_t, std::int64_t>> expected{
        {0, 32784}, {16, 32784}, {32784, 32784}};
    EXPECT_EQ(calls, expected);
}

// The output may name an input: the input is read whole before the output replaces it.
TEST(SpliceRom, OutputNamingAnInputKeepsThatInputsBytes)
{
    const char* const roles[] = {"header", "PRG", "CHR"};
    // One round for each input taking the part of the output, in a new folder because the round
    // overwrites that input.
    for (int role = 0; role < 3; ++role) {
        SCOPED_TRACE(roles[role]);
        temp_folder folder;
        // A different letter for each part, so bytes that were lost or put in the wrong place show
        // in the compare.
        const std::string parts[] = {std::string(16, 'h'), std::string(40000, 'p'),
                                     std::string(8192, 'c')};
        const std::string paths[] = {folder.write("h.bin", parts[0]),
                                     folder.write("p.bin", parts[1]),
                                     folder.write("c.bin", parts[2])};
        splice_rom({paths[0], paths[1], paths[2], paths[role]}, no_progress);
        // With the PRG file as output, p.bin grows from 40000 to 16 + 40000 + 8192 = 48208 bytes.
        // Opening the output for writing before the input was read would lose the 40000.
        EXPECT_EQ(read_all(paths[role]), parts[0] + parts[1] + parts[2]);
        // Still three files: the output took the place of an input, and nothing temporary stayed
        // beside it.
        EXPECT_EQ(sorted_entries(folder.path()).size(), 3u);
    }
}

// A case fails either through an input that is not there or, with missing_input null, through an
// output path that cannot be written.
struct splice_failure_case {
    const char* what;
    const char* missing_input; // "h", "p", "c" or nothing
    std::string output;        // name inside the folder
    const char* message;
};

TEST(SpliceRom, AFailureLeavesNoPartialOutputAndTheEarlierOutputIntact)
{
    const splice_failure_case cases[] = {
        {"header file gone", "h", "out.nes", file_not_found},
        {"PRG file gone", "p", "out.nes", file_not_found},
        {"CHR file gone after the others opened", "c", "out.nes", file_not_found},
        {"output folder gone", nullptr, "gone/out.nes", file_not_found},
        {"output names a folder", nullptr, "sub", file_access_denied},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        temp_folder folder;
        // Made for all cases, though one uses it as its output: the name is taken by a folder, so
        // no file can be put there.
        folder.make_folder("sub");
        // Stays out.nes even in the cases whose output has another name, so the check at the end
        // holds for all of them.
        const std::string earlier = folder.write("out.nes", "an earlier output");
        std::string paths[] = {folder.write("h", std::string(16, 'h')),
                               folder.write("p", std::string(16384, 'p')),
                               folder.write("c", std::string(8192, 'c'))};
        // Taken once the folder is complete and before the splice, so any difference afterwards
        // comes from the splice.
        const auto before = sorted_entries(folder.path());
        // The position in "hpc" is the index into paths: "c" gives 2. The path is pointed at a
        // name that was never written instead of deleting the file, so the folder listing stays
        // comparable.
        if (c.missing_input)
            paths[std::string("hpc").find(c.missing_input)] = folder / "gone.bin";
        try {
            splice_rom({paths[0], paths[1], paths[2], folder / c.output}, no_progress);
            FAIL() << "the splice did not fail";
        } catch (const io_error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        EXPECT_EQ(read_all(earlier), "an earlier output");
        // Same names as before: no partial or temporary file was added, and nothing, "sub"
        // included, was removed.
        EXPECT_EQ(sorted_entries(folder.path()), before);
    }
}

// Splitting with the header file on the chips a split opens on, then splicing the pieces,
// gives the ROM back byte for byte: the trainer travels in the header file, whatever follows
// the CHR data in the rest file, and data smaller than the smallest chip is written once.
TEST(SpliceRom, SplicingTheSplitPiecesGivesTheRomBack)
{
    const struct {
        const char* what;
        // Sizes below the usual units are given as NES 2.0 exponents: 2^13 = 8192 bytes of PRG,
        // and 2^10 * (2 * 1 + 1) = 3072 bytes of CHR.
        testing::rom_options rom;
        // Empty by default, so a case without such bytes leaves it out and no rest file is
        // expected.
        std::string after = {}; // bytes after the CHR data
    } cases[] = {
        {"NROM 32 KB with CHR ROM", {.prg_kb = 32, .chr_kb = 8}},
        {"CHR RAM", {.prg_kb = 16}},
        {"trainer", {.prg_kb = 16, .chr_kb = 8, .trainer = true}},
        {"512 KB PRG", {.prg_kb = 512, .chr_kb = 256}},
        {"NES 2.0 with trainer",
         {.prg_kb = 64,
          .chr_kb = 16,
          .trainer = true,
          .mapper = 268,
          .nes2 = true,
          .submapper = 2,
          .timing = 1}},
        {"NES 2.0, 8 KB PRG and 3 KB CHR, both below the smallest chip",
         {.nes2 = true, .prg_exponent = 13, .chr_exponent = 10, .chr_multiplier = 1}},
        {"past 4 MiB: 4096 KB PRG and 2048 KB CHR",
         {.prg_kb = 4096, .chr_kb = 2048, .mapper = 4, .nes2 = true}},
        {"a title after the CHR data", {.prg_kb = 32, .chr_kb = 8}, std::string(127, 'T')},
        {"PlayChoice INST-ROM and PROM",
         {.prg_kb = 128, .chr_kb = 64, .mapper = 1, .playchoice = true},
         testing::patterned(8192 + 16, 5)},
        {"NES 2.0 miscellaneous ROMs behind a trainer",
         {.prg_kb = 32, .chr_kb = 8, .trainer = true, .mapper = 300, .nes2 = true, .misc_roms = 2},
         testing::patterned(3000, 7)},
        {"CHR RAM with data after the PRG", {.prg_kb = 16}, "after the PRG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        temp_folder folder;
        const std::string rom = testing::make_rom(c.rom) + c.after;
        const std::string rom_path = folder.write("Game.nes", rom);
        // The sizes come from the header of the written file, so the split and the choice of
        // pieces below both follow what is read back, not the case's options.
        const NES_class info = read_ines_header(rom_path);
        split_request request{rom_path, folder.path(), true, info};
        // The piece has to hold the data exactly once. splice_rom joins files whole, so a second
        // copy in the PRG file would end up in the result.
        request.prg_copies = opening_chip(chip_list::prg, info.prg_kb).copies;
        // Without CHR ROM there is no chip to look up, and chr_copies keeps its default.
        if (info.chr_kb > 0)
            request.chr_copies = opening_chip(chip_list::chr, info.chr_kb).copies;
        split_rom(request, no_progress);

        // The split names its pieces after the ROM, Game.nes giving Game_hdr.bin and Game_prg.bin,
        // in the folder that also holds the ROM.
        splice_request pieces{folder / "Game_hdr.bin", folder / "Game_prg.bin", std::nullopt,
                              folder / "RER_Spliced.nes"};
        // The optional paths are set only when the ROM has that part. A path to a file that does
        // not exist would make the splice fail with file_not_found.
        if (info.chr_bytes > 0)
            pieces.chr_path = folder / "Game_chr.bin";
        if (!c.after.empty())
            pieces.rest_path = folder / "Game_rest.bin";
        // Pieces straight from a split must raise no question, also with a trainer in the header
        // file or a rest file beside them.
        EXPECT_EQ(splice_question(pieces), "");
        splice_rom(pieces, no_progress);
        // Compared inside EXPECT_TRUE, so a mismatch does not print both images, which reach 6 MB
        // in the largest case.
        EXPECT_TRUE(read_all(pieces.output_path) == rom);
    }
}

// The lines of a question come in a fixed order: header file, PRG, CHR, then the closing question.
// Pieces that agree give an empty string. A trainer flag raises the expected header file from 16
// to 16 + 512 = 528 bytes.
TEST(SpliceQuestion, NamesAHeaderFileThatIsNoHeaderAndBothSizesOfEveryPieceThatDisagrees)
{
    using testing::make_header;
    const std::string nes2_header = make_header({.prg_kb = 32, .chr_kb = 8, .nes2 = true});
    const struct {
        const char* what;
        std::string header;
        // Only the length matters for the question, so the files are filled with a single letter.
        std::size_t prg_bytes;
        // nullopt stands for no CHR file, which is right for a CHR RAM header and a disagreement
        // when the header gives CHR ROM.
        std::optional<std::size_t> chr_bytes;
        std::string question;
    } cases[] = {
        {"pieces that fit", make_header({.prg_kb = 32, .chr_kb = 8}), 32768, 8192, ""},
        {"PRG file holding four copies", make_header({.prg_kb = 32, .chr_kb = 8}), 131072, 8192,
         "The PRG file holds 131072 bytes, the header gives 32768 bytes.\nSplice anyway?"},
        {"CHR file on a CHR RAM header", make_header({.prg_kb = 32}), 32768, 8192,
         "The CHR file holds 8192 bytes, the header gives CHR RAM (0 bytes).\nSplice anyway?"},
        {"no CHR file for CHR ROM", make_header({.prg_kb = 32, .chr_kb = 8}), 32768, std::nullopt,
         "There is no CHR file, the header gives 8192 bytes.\nSplice anyway?"},
        {"trainer flag without the trainer", make_header({.prg_kb = 16, .trainer = true}), 16384,
         std::nullopt,
         "The header file holds 16 bytes, the header gives 528 bytes.\nSplice anyway?"},
        {"NES 2.0 sizes read from the joined size", nes2_header, 32768, 8192, ""},
        {"NES 2.0 header, two disagreements", nes2_header, 65536, 16384,
         "The PRG file holds 65536 bytes, the header gives 32768 bytes.\n"
         "The CHR file holds 16384 bytes, the header gives 8192 bytes.\nSplice anyway?"},
        {"header file with its trainer",
         make_header({.prg_kb = 16, .trainer = true}) + std::string(512, 't'), 16384, std::nullopt,
         ""},
        // A header file that is no header: the other sizes are not compared with it.
        {"15-byte header file", make_header({.prg_kb = 32, .chr_kb = 8}).substr(0, 15), 100,
         std::nullopt,
         "The header file holds 15 bytes, a header file 16 (528 with a trainer).\n"
         "Splice anyway?"},
        {"empty header file", "", 32768, 8192,
         "The header file holds 0 bytes, a header file 16 (528 with a trainer).\n"
         "The header file does not begin with NES and 1Ah.\nSplice anyway?"},
        {"text file as header", "Notes on this dump, not a header.\n", 32768, 8192,
         "The header file holds 34 bytes, a header file 16 (528 with a trainer).\n"
         "The header file does not begin with NES and 1Ah.\nSplice anyway?"},
        {"16 bytes without the signature", std::string(16, '\0'), 32768, 8192,
         "The header file does not begin with NES and 1Ah.\nSplice anyway?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        temp_folder folder;
        std::optional<std::string> chr;
        if (c.chr_bytes)
            chr = folder.write("Game_chr.bin", std::string(*c.chr_bytes, 'c'));
        const splice_request pieces{folder.write("Game_hdr.bin", c.header),
                                    folder.write("Game_prg.bin", std::string(c.prg_bytes, 'p')),
                                    chr, folder / "out.nes"};
        // The full text is compared, so a line too many fails as well: the 15-byte header case has
        // a PRG file of 100 bytes, and its question must not mention it.
        EXPECT_EQ(splice_question(pieces), c.question);
    }
}

} // namespace
} // namespace zeziver
