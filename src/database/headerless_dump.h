// A dump of a cartridge's PRG and CHR data with no iNES header before it: looked up by the
// checksums of the whole file, and given the header its database entry makes.
#pragma once

#include "database/header_comparison.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zeziver {

// Larger than any cartridge's data: such a file is not read whole to be looked up.
inline constexpr std::int64_t headerless_size_limit = std::int64_t{64} * 1024 * 1024;

// Whether the file may hold data alone: named .nes, .bin or .prg (any case) and its first
// bytes (first16, fewer for a shorter file) not the NES signature.
bool may_be_headerless(const std::string& path, const std::string& first16);

// The whole file, when it is no larger than headerless_size_limit; throws io_error.
std::optional<std::string> read_headerless_data(const std::string& path);

// The entry of a file's data taken as PRG and CHR together, by the checksums and the size of the
// whole file; none when no database holds it.
std::optional<database_match> find_headerless_match(const cartridge_database& database,
                                                    const rom_checksums& sums, std::int64_t size);

// "headerless: Board NES-UNROM, mapper 2".
std::string headerless_text(const cartridge_entry& entry);

// Writes the file at path anew: the header (headerless_header_bytes of its entry), then data,
// replacing the file only once the whole new file is written.
void write_headerless_fix(const std::string& path, const std::string& header,
                          const std::string& data);

} // namespace zeziver
