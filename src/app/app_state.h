// The program's shared state, owned by the window for the whole run.
#pragma once

#include "header/nes_class.h"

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

    // ---- About panel (about_panel.cpp) ----
};
