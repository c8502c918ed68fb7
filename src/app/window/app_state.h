// The program's shared state, owned by the window for the whole run.
#pragma once

#include "about/tank.h"
#include "database/cartridge_database.h"
#include "header/nes_class.h"
#include "tools/multigame_list.h"

#include <array>
#include <chrono>
#include <memory>
#include <random>
#include <string>

// Each panel keeps its members in its own section, so parallel work lands in different lines.
struct app_state {
    // ---- The current ROM (form.cpp alone sets it; panels read it when they open) ----
    // The selected ROM's decoded header; reset when its read failed.
    zeziver::NES_class nes_info;
    // Full path of the selected ROM, set before its header is read, so that it names the
    // file also when the read fails; empty: no ROM selected.
    std::string rom_file;

    // ---- Cartridge databases (form.cpp, database_loader.cpp) ----
    // Every database read, once loaded off the window's thread; none until then.
    std::shared_ptr<const zeziver::cartridge_database> cartridge_databases;

    // ---- Advanced header panel (advanced_panel.cpp) ----
    // The file whose header the panel shows: Save, Reload and the panel's Clear act on it
    // alone, whatever the list selects meanwhile. Empty: none (Save then asks for a name).
    std::string advanced_file;

    // ---- Split panel (split_panel.cpp) ----
    // The ROM, its header and the output folder of the open Split panel, taken when it
    // opens: browsing meanwhile changes neither what the split reads nor where it writes.
    std::string split_rom_file;
    zeziver::NES_class split_info;
    std::string split_folder;

    // ---- Splice panel (splice_panel.cpp) ----
    // Full paths of the chosen inputs and output.
    std::string splice_hdr_file;
    std::string splice_prg_file;
    std::string splice_chr_file;
    // What a split found after the CHR data, joined last; optional like the CHR file.
    std::string splice_rest_file;
    std::string splice_out_file;
    // The output the save dialog has asked about replacing; a typed or dropped one has not
    // been asked about, so Splice asks.
    std::string splice_out_asked;
    // The filter the output's save dialog closed on; it opens on it next time.
    int splice_out_filter = 0;

    // ---- Multi panel (multi_panel.cpp) ----
    // The game list, its largest sizes, chip rows, slot factors and the two flags.
    zeziver::multigame_state multigame;
    // The output folder the panel shows and builds into, chosen with its "..." while it is
    // open: browsing meanwhile does not move the build. Empty: none chosen yet.
    std::string multi_folder;
    // Folder of the game chosen last: where "+" opens its chooser next.
    std::string multi_games_folder;

    // ---- About panel (about_panel.cpp) ----
    std::array<zeziver::tank_rec, zeziver::tank_count> tanks{};
    // Phase of the information panel's title wave, 0 to 62.
    int wave_phase = 0;
    // Seeded from the clock at start; the tanks draw from it.
    std::mt19937 random_engine{static_cast<std::mt19937::result_type>(
        std::chrono::steady_clock::now().time_since_epoch().count())};
};
