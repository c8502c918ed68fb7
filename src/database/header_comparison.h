// What a header says beside what a cartridge database says of the same data.
#pragma once

#include "database/cartridge_database.h"
#include "database/entry_merge.h"
#include "header/nes_class.h"

#include <optional>
#include <string>
#include <vector>

namespace zeziver {

struct field_difference {
    std::string field;    // "mapper", "submapper", "PRG ROM", "CHR ROM", "CHR RAM", ...
    std::string header;   // the value as the header gives it
    std::string database; // the value as the entry gives it
};

// The fields where the header disagrees with the entry. A field the entry leaves open is not
// compared; nor is one an iNES header cannot state (submapper, CHR RAM but the 8 KB it means
// without CHR ROM, NVRAM beside RAM, the Dendy and multiple regions, PlayChoice), and an iNES
// byte 8 of 0 stands for the 8 KB of RAM the format lets readers assume.
std::vector<field_difference> compare_header(const NES_class& header, const cartridge_entry& entry);

struct database_match {
    cartridge_entry entry; // merged from every database that knows the data
    std::vector<field_difference> differences;
    std::vector<entry_conflict> conflicts; // where the databases disagree
};

// The ROM data's entry merged from every database that holds it, and its comparison with the
// header; none when no database holds the data.
std::optional<database_match> find_match(const cartridge_database& database,
                                         const NES_class& header, const rom_checksums& sums);

// The same for the ROM file at path whose header was read as header; none also when its data
// cannot be read (a file shorter than its header says has no checksums to look up).
std::optional<database_match> find_rom_match(const cartridge_database& database,
                                             const std::string& path, const NES_class& header);

// What names the entry for a user: its board, else its title; empty when it has neither.
std::string entry_name(const cartridge_entry& entry);

// "battery: header yes, database no", as the command line and the summary write it.
std::string difference_text(const field_difference& difference);
// "mirroring: NES 2.0 database vertical, Nestopia database horizontal".
std::string conflict_text(const entry_conflict& conflict);

// The summary's line for a ROM that no database loaded holds.
inline constexpr const char* not_in_databases_text = "Database: unknown\r\n";

// The summary's lines for a ROM in a database, each ending in CR LF: "Database: agrees" or
// "Database: 2 differences" and a line for each, the fields the databases disagree on, then
// the board and the title.
std::string database_summary_text(const database_match& match);

} // namespace zeziver
