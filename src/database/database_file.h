// Reading one cartridge database file: the Nestopia database or the NES 2.0 header database.
#pragma once

#include "database/cartridge_entry.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zeziver {

// A file that is no cartridge database this program reads; what() says why.
class database_error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct database_contents {
    std::vector<cartridge_entry> entries;
    int games = 0; // <game> elements read; a game may hold several cartridges
};

// The entries of a database held in memory. An entry without a readable CRC32 is left out;
// a value out of its range is left unset. Throws database_error for malformed XML or a
// document of neither format.
database_contents parse_database(std::string_view xml);

// The largest file read as a database; the real ones are below 10 MB.
inline constexpr std::int64_t database_size_limit = std::int64_t{64} * 1024 * 1024;

// The same for a file; throws io_error when it cannot be read, database_error when it is
// larger than database_size_limit.
database_contents read_database(const std::string& path);

} // namespace zeziver
