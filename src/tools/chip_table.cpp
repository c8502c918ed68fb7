// Chip capacities and the fit rules.
#include "tools/chip_table.h"

namespace zeziver {

// Describes each chip by a row number that indexes the texts and sets the capacity, which doubles
// from row to row. The texts must therefore stay in step with chip_bytes: PRG row 3 is 16 KB x 8 =
// 128 KB, the 1MBit chip.
const std::array<std::string_view, chip_count> prg_chips = {
    "128kBit [27xx128]", "256kBit [27xx256]", "512kBit [27xx512]",
    "1MBit [27xx010]",   "2MBit [27xx020]",   "4MBit [27xx040]",
    "8MBit [27xx080]",   "16MBit [flash]",    "32MBit [flash]",
};

const std::array<std::string_view, chip_count> chr_chips = {
    "64kBit [27xx64]",   "128kBit [27xx128]", "256kBit [27xx256]",
    "512kBit [27xx512]", "1MBit [27xx010]",   "2MBit [27xx020]",
    "4MBit [27xx040]",   "8MBit [27xx080]",   "16MBit [flash]",
};

const std::array<std::string_view, chip_count>& chip_texts(chip_list list)
{
    return list == chip_list::prg ? prg_chips : chr_chips;
}

int chip_bytes(chip_list list, int row)
{
    const int smallest = list == chip_list::prg ? 16384 : 8192;
    return smallest << row;
}

int fitting_chip(chip_list list, int size_kb)
{
    int row = 0;
    // Stops at the last row even when the size is larger still. For 40 KB of PRG, 16 and 32 KB
    // fall short, so row 2 (64 KB) is returned.
    while (row < chip_count - 1 && chip_bytes(list, row) / 1024 < size_kb)
        ++row;
    return row;
}

int chip_copies(chip_list list, int row, int size_kb)
{
    if (size_kb <= 0)
        return 0;
    // Division drops a partial copy: a 128 KB chip holds 3 copies of 40 KB.
    return static_cast<int>(chip_bytes(list, row) / (static_cast<long long>(size_kb) * 1024));
}

int raise_chip(chip_list list, int row, int size_kb)
{
    // A larger chip than needed is kept; a size of zero gives no copies and so row 0.
    return chip_copies(list, row, size_kb) >= 1 ? row : fitting_chip(list, size_kb);
}

std::string copies_label(int copies)
{
    std::string label = "x";
    label += std::to_string(copies);
    return label;
}

} // namespace zeziver
