// Reading the 16-byte header of a file: iNES, archaic iNES or NES 2.0.
#pragma once

#include "header/nes_class.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zeziver {

class checked_file;

// The decoded header of the file at path. Throws io_error when the file cannot be opened or
// holds fewer than 16 bytes.
NES_class read_ines_header(const std::string& path);
// The same from a file just opened, which the caller goes on reading after the header. For a
// file opened by checked_file::open_listed_regular the size is asked only for a NES 2.0 size
// claim: an iNES header's file_size stays unknown (no missing bytes are seen).
NES_class read_ines_header(checked_file& file);

// Decodes the first bytes of a file of file_size bytes; fewer than 16 throw io_error "Read
// beyond end of file".
NES_class decode_ines_header(std::string_view header, std::int64_t file_size = unknown_file_size);

// The NES 2.0 mark of byte 7, and sizes that fit in file_size, or a file cut short inside its
// last ROM block whose bytes 12-15 use no bit NES 2.0 leaves unused.
bool is_nes2_header(const unsigned char* bytes, std::int64_t file_size);

} // namespace zeziver
