// Reading the 16-byte iNES header of a file.
#pragma once

#include "header/nes_class.h"

#include <string>

namespace zeziver {

// Sets rom_file to path before opening, then fills record. On failure (io_error) the
// record keeps the fields read so far and the rest at their reset values.
void read_ines_header(const std::string& path, NES_class& record, std::string& rom_file);

// Decodes up to 16 header bytes; throws "Read beyond end of file" at the first missing
// byte, leaving the record as the reads up to there left it.
void decode_ines_header(const unsigned char* bytes, int count, NES_class& record);

} // namespace zeziver
