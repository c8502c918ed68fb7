// One entry of a game out of every database that knows its data.
#pragma once

#include "database/cartridge_entry.h"

#include <string>
#include <vector>

namespace zeziver {

// A field two databases both state and give different values.
struct entry_conflict {
    std::string field; // named as the comparison with a header names it
    std::string used;  // the value of the more complete database, which the entry keeps
    std::string other;
    entry_source used_from = entry_source::nes20db;
    entry_source other_from = entry_source::nestopia;
};

struct merged_entry {
    cartridge_entry entry;
    std::vector<entry_conflict> conflicts;
};

// entries: every entry of one ROM's data, in the databases' order, at least one. Each field is
// the most complete source's (a NES 2.0 header database entry before a Nestopia entry, the
// databases' order among equals); a field it leaves open comes from the next that states it.
// Every field that another entry states otherwise is a conflict: none is settled silently. Two
// entries of one database that give a field two values (a dump listed for two regions) leave
// it open, neither being more complete.
merged_entry merge_entries(const std::vector<const cartridge_entry*>& entries);

} // namespace zeziver
