// The summary lines shown for the selected ROM.
#pragma once

#include "header/nes_class.h"

#include <string>
#include <vector>

namespace zeziver {

inline constexpr const char* no_rom_selected_text = "Select NES file.";

// Bytes 0-3 of the header, a zero byte shown as "."; a dirty header adds " " and bytes 7-15,
// where its junk is. Empty where no header was read.
std::string shown_signature(const NES_class& record);

// One line per decoded field, each ending in CR LF.
std::string header_summary_text(const NES_class& record);

// The summary's lines without their CR LF ends; a lone CR or LF inside a line (a header
// byte) stays in it.
std::vector<std::string> summary_lines(const std::string& summary);
// The summary with each CR LF line end made a line feed alone, as a label wants it.
std::string summary_with_line_feeds(const std::string& summary);

} // namespace zeziver
