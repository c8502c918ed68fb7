// What the Split panel works on while it is open.
#pragma once

#include "header/nes_class.h"

#include <string>

// The ROM, its header and the output folder, taken when the panel opens: browsing meanwhile
// changes neither what the split reads nor where it writes.
struct split_state {
    std::string rom_file;
    zeziver::NES_class info;
    std::string folder;
};
