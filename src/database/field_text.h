// The words of a header field's value as check and the summary write them, so that a header, an
// entry and two entries are told alike.
#pragma once

#include "database/cartridge_entry.h"

#include <cstdint>
#include <string>

namespace zeziver::field_text {

std::string number(int value);
// "none", "8 KB", "1536 bytes".
std::string size(std::int64_t bytes);
std::string yes_no(bool value);
std::string mirroring(board_mirroring mirroring);
std::string region(cpu_ppu_timing timing);
std::string console(console_type console);
// "NES 2.0 database", "Nestopia database".
std::string source(entry_source source);

} // namespace zeziver::field_text
