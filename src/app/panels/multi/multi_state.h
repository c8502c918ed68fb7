// The Multi panel's game list and where it reads and writes.
#pragma once

#include "tools/multigame_list.h"

#include <string>

struct multi_state {
    // The game list, its largest sizes, chip rows, slot factors and the two flags.
    zeziver::multigame_state multigame;
    // The output folder the panel shows and builds into, chosen with its "..." while it is
    // open: browsing meanwhile does not move the build. Empty: none chosen yet.
    std::string folder;
    // Folder of the game chosen last: where "+" opens its chooser next.
    std::string games_folder;
};
