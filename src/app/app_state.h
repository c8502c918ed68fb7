// The program's shared state, owned by the window for the whole run.
#pragma once

#include "header/nes_class.h"
#include "tools/multigame_list.h"

#include <string>

// Each panel keeps its members in its own section, so parallel work lands in different lines.
struct app_state {
    // ---- Header model and browser (browser.cpp, header_summary_panel.cpp) ----
    // The decoded header of the file read last.
    zeziver::NES_class nes_info;
    // Full path of the file last given to the header reader; empty: no ROM selected.
    std::string rom_file;

    // ---- Advanced header panel (advanced_panel.cpp) ----

    // ---- Split panel (split_panel.cpp) ----

    // ---- Splice panel (splice_panel.cpp) ----

    // ---- Multi panel (multi_panel.cpp) ----
    // The game list, its largest sizes, chip rows, slot factors and the two flags.
    zeziver::multigame_state multigame;
    // Full paths of the images of the last build.
    std::string multi_prg_file;
    std::string multi_chr_file;
    // Folder of the game chosen last: where "+" opens its chooser next.
    std::string multi_games_folder;

    // ---- About panel (about_panel.cpp) ----
};
