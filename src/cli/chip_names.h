// Chips named on the command line: by size ("64k" to "32M", in bits as the chip table
// counts them) or by 27-series part name ("27C010", "27xx010").
#pragma once

#include "tools/chip_table.h"

#include <string>

namespace zeziver::cli {

// The row of list that the text names; throws usage_error when the list has no such chip.
int chip_row(chip_list list, const std::string& text);

// The size name of a row ("128k", "1M") and its part name ("27xx128", or "flash").
std::string chip_size_name(chip_list list, int row);
std::string chip_part_name(chip_list list, int row);

} // namespace zeziver::cli
