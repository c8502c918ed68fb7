// The summary lines shown for the selected ROM.
#pragma once

#include "header/nes_class.h"

#include <string>

namespace zeziver {

inline constexpr const char* no_rom_selected_text = "Select NES file.";

// One line per decoded field, each ending in CR LF.
std::string header_summary_text(const NES_class& record);

} // namespace zeziver
