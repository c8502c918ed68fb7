// Chip capacities, the fitting chip and copies.
#include "tools/chip_table.h"

#include <gtest/gtest.h>

namespace zeziver {
namespace {

// Rows double from the first: PRG row r holds 16 KB x 2^r, so row 3 is 128 KB and row 8 is 4096
// KB. CHR rows start at 8 KB, which puts the same capacity one row higher than in the PRG list.
TEST(ChipTable, RowsHoldDoublingCapacities)
{
    EXPECT_EQ(prg_chips[0], "128kBit [27xx128]");
    EXPECT_EQ(prg_chips[8], "32MBit [flash]");
    EXPECT_EQ(chr_chips[0], "64kBit [27xx64]");
    EXPECT_EQ(chr_chips[1], "128kBit [27xx128]");
    EXPECT_EQ(chr_chips[8], "16MBit [flash]");
    // 128 kBit is 16 KB; the largest PRG chip, 32 MBit, holds 4 MB, the largest CHR 2 MB.
    EXPECT_EQ(chip_bytes(chip_list::prg, 0), 16 * 1024);
    EXPECT_EQ(chip_bytes(chip_list::prg, 3), 128 * 1024);
    EXPECT_EQ(chip_bytes(chip_list::prg, 8), 4 * 1024 * 1024);
    EXPECT_EQ(chip_bytes(chip_list::chr, 0), 8 * 1024);
    EXPECT_EQ(chip_bytes(chip_list::chr, 8), 2 * 1024 * 1024);
}

TEST(ChipTable, FittingChipIsTheSmallestThatHoldsTheData)
{
    // The cases sit on and just beside the row boundaries. 16 KB fills PRG row 0 exactly and 17 KB
    // needs row 1; 48 KB goes into the 64 KB chip of row 2, and 4080 KB still needs the largest
    // chip.
    const struct {
        chip_list list;
        int size_kb;
        int row;
    } cases[] = {
        {chip_list::prg, 1, 0},   {chip_list::prg, 16, 0},   {chip_list::prg, 17, 1},
        {chip_list::prg, 48, 2},  {chip_list::prg, 80, 3},   {chip_list::prg, 256, 4},
        {chip_list::prg, 384, 5}, {chip_list::prg, 4080, 8}, {chip_list::prg, 4096, 8},
        {chip_list::chr, 8, 0},   {chip_list::chr, 9, 1},    {chip_list::chr, 24, 2},
        {chip_list::chr, 40, 3},  {chip_list::chr, 2040, 8}, {chip_list::chr, 2048, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitting_chip(c.list, c.size_kb), c.row) << c.size_kb;
}

TEST(ChipTable, CopiesAndRaisedChoices)
{
    // copies is the capacity divided by the size, rounded down: the 256 KB chip of PRG row 4 holds
    // 48 KB five times, with 16 KB over. 0 means that the data does not fit, and only then does
    // raise_chip move the choice: PRG row 3 goes to 4 for 256 KB, while row 6 stays although row 4
    // would do.
    const struct {
        chip_list list;
        int row;
        int size_kb;
        int copies;
        int raised;
    } cases[] = {
        {chip_list::prg, 6, 256, 4, 6},  {chip_list::prg, 3, 256, 0, 4},
        {chip_list::prg, 4, 256, 1, 4},  {chip_list::prg, 2, 48, 1, 2},
        {chip_list::prg, 4, 48, 5, 4},   {chip_list::prg, 8, 16, 256, 8},
        {chip_list::chr, 8, 8, 256, 8},  {chip_list::chr, 0, 16, 0, 1},
        {chip_list::prg, 0, 4080, 0, 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chip_copies(c.list, c.row, c.size_kb), c.copies) << c.row << " " << c.size_kb;
        EXPECT_EQ(raise_chip(c.list, c.row, c.size_kb), c.raised) << c.row << " " << c.size_kb;
    }
    EXPECT_EQ(copies_label(1), "x1");
    EXPECT_EQ(copies_label(256), "x256");
}

} // namespace
} // namespace zeziver
