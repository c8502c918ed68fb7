// The program's shared state, owned by the window for the whole run.
#pragma once

#include "about/tank.h"
#include "header/nes_class.h"

#include <array>
#include <chrono>
#include <random>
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

    // ---- Borderless frame (window_frame.cpp) ----
    // A mouse button went down on the title label and has not come up yet.
    bool title_dragging = false;
    // Where it went down, in the label's coordinates.
    int drag_x = 0;
    int drag_y = 0;

    // ---- About panel (about_panel.cpp) ----
    std::array<zeziver::tank_rec, zeziver::tank_count> tanks{};
    // Phase of the information panel's title wave, 0 to 62.
    int wave_phase = 0;
    // Seeded from the clock at start; the tanks draw from it.
    std::mt19937 random_engine{static_cast<std::mt19937::result_type>(
        std::chrono::steady_clock::now().time_since_epoch().count())};
};
