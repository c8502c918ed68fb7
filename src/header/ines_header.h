// Reading the 16-byte header of a file: iNES, archaic iNES or NES 2.0.
#pragma once

#include "header/nes_class.h"

#include <cstdint>
#include <limits>
#include <string>

namespace zeziver {

// A header decoded without its file: any NES 2.0 size claim is believed.
inline constexpr std::int64_t unknown_file_size = std::numeric_limits<std::int64_t>::max();

// Sets rom_file to path before opening, then fills record. On failure (io_error) the
// record keeps the fields read so far and the rest at their reset values.
void read_ines_header(const std::string& path, NES_class& record, std::string& rom_file);

// Decodes up to 16 header bytes of a file of file_size bytes; throws "Read beyond end of
// file" at the first missing byte, leaving the record as the reads up to there left it.
void decode_ines_header(const unsigned char* bytes, int count, NES_class& record,
                        std::int64_t file_size = unknown_file_size);

// The NES 2.0 mark of byte 7, and whether the sizes such a header gives fit in file_size.
bool is_nes2_header(const unsigned char* bytes, std::int64_t file_size);

} // namespace zeziver
