// The EPROM and flash chips on offer for PRG and CHR images.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zeziver {

enum class chip_list { prg, chr };

inline constexpr int chip_count = 9;

// Row i of the PRG list holds 16 KB x 2^i, of the CHR list 8 KB x 2^i.
extern const std::array<std::string_view, chip_count> prg_chips;
extern const std::array<std::string_view, chip_count> chr_chips;

// The CHR selector's text for a ROM with CHR RAM; no row of chr_chips.
inline constexpr std::string_view chr_ram_text = "Static RAM 64kBit";
inline constexpr std::string_view chr_ram_copies_label = "ram";

const std::array<std::string_view, chip_count>& chip_texts(chip_list list);
int chip_bytes(chip_list list, int row);
// Smallest row that holds size_kb (1 to 4096 for PRG, 1 to 2048 for CHR).
int fitting_chip(chip_list list, int size_kb);
// Whole copies of a size_kb block that fit the row's chip (0 when it is too small).
int chip_copies(chip_list list, int row, int size_kb);
// The row itself when one copy fits, otherwise the fitting row.
int raise_chip(chip_list list, int row, int size_kb);
// "x" + copies.
std::string copies_label(int copies);

} // namespace zeziver
