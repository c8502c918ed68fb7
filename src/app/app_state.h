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
    // The file whose header the panel shows: Save, Reload and the panel's Clear act on it
    // alone, whatever the list selects meanwhile. Empty: none (Save then asks for a name).
    std::string advanced_file;
    // The header the panel was filled from, or last saved or generated: its raw_header is
    // the reference of the Modified mark and its dirty mark the edit mode.
    zeziver::NES_class advanced_header;

    // ---- Split panel (split_panel.cpp) ----

    // ---- Splice panel (splice_panel.cpp) ----

    // ---- Multi panel (multi_panel.cpp) ----

    // ---- About panel (about_panel.cpp) ----
};
