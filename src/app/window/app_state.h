// What the window's parts share, owned by the window for the whole run: the current ROM, the
// listed folder and the cartridge databases. Each panel keeps its own state.
#pragma once

#include "database/cartridge_database.h"
#include "header/nes_class.h"

#include <memory>
#include <string>

struct app_state {
    // ---- The current ROM (form.cpp alone sets it; panels read it when they open) ----
    // The selected ROM's decoded header; reset when its read failed.
    zeziver::NES_class nes_info;
    // Full path of the selected ROM, set before its header is read, so that it names the
    // file also when the read fails; empty: no ROM selected.
    std::string rom_file;

    // ---- The listed folder (browser.cpp alone sets it) ----
    // The folder the browser lists, as the system names it: the entries' paths start there,
    // the tools write there and their choosers open there. The process's working folder is
    // never changed.
    std::string listed_folder;

    // ---- Cartridge databases (form.cpp, database_loader.cpp) ----
    // Every database read, once loaded off the window's thread; none until then.
    std::shared_ptr<const zeziver::cartridge_database> cartridge_databases;
};
