// The ROM files that the command line's PATH arguments name.
#pragma once

#include "cli/failures.h"

#include <string>
#include <vector>

namespace zeziver::cli {

// A file stands for itself; a folder for its ".NES" files as the window lists them, and with
// recurse for those of the folders it lists, each folder walked once whatever links lead to
// it. A folder that cannot be listed is reported and left out.
std::vector<std::string> collect_rom_paths(const std::vector<std::string>& arguments, bool recurse,
                                           failures& failed);

} // namespace zeziver::cli
