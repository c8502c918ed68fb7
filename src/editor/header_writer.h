// Writing a header into a ROM, into a new header file, and cleaning a dirty header.
#pragma once

#include "header/nes_class.h"

#include <string>

namespace zeziver {

// Writes the 16 bytes over the start of an existing iNES or NES 2.0 ROM; nothing after them
// changes. Any other file (is_ines_rom, judged from the file as it is now) is refused with
// "Not an iNES ROM." and left untouched. Throws io_error; a failure part-way leaves what was
// written.
void write_header(const std::string& path, const std::string& header_bytes);

// Makes the file at path hold exactly the bytes. The new content appears only when complete:
// after a failure a file that was there keeps its old content.
void write_header_file(const std::string& path, const std::string& header_bytes);

// The header has something to clean and is a ROM's: Clear is offered for it.
bool can_clean_header(const NES_class& info);

// The 16 bytes that cleaning makes of a header: the standard signature, bytes 4-6 as they are,
// byte 7 keeping only the mapper's high nibble and the VS and PlayChoice flags, bytes 8-15
// zero.
std::string cleaned_header(const NES_class& info);

// Reads the header and, when it is dirty, writes its cleaned form in place; a header with
// nothing to clean is left as it is. Returns the header as it was read. A file that is no
// ROM is refused with "Not an iNES ROM.".
NES_class clear_header(const std::string& path);

} // namespace zeziver
