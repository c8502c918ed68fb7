// The loop shared by the commands that rewrite headers in place.
#pragma once

#include "header/nes_class.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zeziver::cli {

// Reads each file's header and hands it to edit; a file that fails (its read, being no iNES
// ROM, or edit throwing) is reported and the others are still done. Returns the exit status.
int edit_each_header(
    const std::vector<std::string>& files,
    const std::function<void(const std::string& path, const NES_class& info)>& edit);

// Bytes as upper-case hex pairs between blanks: "4E 45 53 1A".
std::string hex_pairs(std::string_view bytes);

} // namespace zeziver::cli
