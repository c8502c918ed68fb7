// The cartridge databases of a run, loaded once, and the entries of a ROM's checksums.
#pragma once

#include "database/cartridge_entry.h"
#include "database/database_file.h"
#include "database/rom_checksums.h"
#include "platform/refusal.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace zeziver {

// Where Debian's nestopia package puts its cartridge database.
inline constexpr const char* nestopia_database_path = "/usr/share/nestopia/NstDatabase.xml";

class cartridge_database {
  public:
    // Adds a file's entries after those already held: earlier files are asked first.
    void add(database_contents contents);
    // The entries keyed by the CRC32 whose SHA-1, where they give one, matches too.
    std::vector<const cartridge_entry*> entries_of(const rom_checksums& sums) const;
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

  private:
    std::vector<cartridge_entry> entries_;
    std::unordered_multimap<std::string, std::size_t> by_crc32_;
};

struct loaded_databases {
    cartridge_database database;
    // One message for each file that could not be read, naming it by its path: it was skipped.
    std::vector<refusal> skipped;
};

// Reads every file in turn; a file that cannot be read or is no database is skipped.
loaded_databases load_databases(const std::vector<std::string>& files);

// The files read when none are named: the user's $XDG_DATA_HOME/zeziver/*.xml (by default
// ~/.local/share/zeziver) in name order, then the Nestopia database where it is installed.
std::vector<std::string> default_database_files();

} // namespace zeziver
