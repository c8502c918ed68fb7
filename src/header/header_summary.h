// The summary lines shown for the selected ROM.
#pragma once

#include "header/nes_class.h"

#include <string>
#include <vector>

namespace zeziver {

inline constexpr const char* no_rom_selected_text = "Select NES file.";

// One line per decoded field, each ending in CR LF.
std::string header_summary_text(const NES_class& record);

// The summary's lines without their CR LF ends; a lone CR or LF inside a line (a header
// byte) stays in it.
std::vector<std::string> summary_lines(const std::string& summary);
// The summary with each CR LF line end made a line feed alone, as a label wants it.
std::string summary_with_line_feeds(const std::string& summary);

} // namespace zeziver
