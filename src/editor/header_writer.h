// Writing a header into a ROM, into a new header file, and cleaning a dirty header.
#pragma once

#include "header/nes_class.h"

#include <string>

namespace zeziver {

// Writes the bytes over the start of the existing file; nothing after them changes (a file
// shorter than the bytes grows to their length). Throws io_error; a failure part-way leaves
// what was written.
void write_header(const std::string& path, const std::string& header_bytes);

// Makes the file at path hold exactly the bytes. The new content appears only when complete:
// after a failure a file that was there keeps its old content.
void write_header_file(const std::string& path, const std::string& header_bytes);

// The 16 bytes that cleaning makes of a header: the standard signature, bytes 4-6 as they are,
// byte 7 keeping only the mapper's high nibble and the VS flag, bytes 8-15 zero.
std::string cleaned_header(const NES_class& info);

// Reads the header (replacing record and rom_file) and writes its cleaned form in place.
void clear_header(const std::string& path, NES_class& record, std::string& rom_file);

} // namespace zeziver
