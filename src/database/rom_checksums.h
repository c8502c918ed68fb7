// The checksums that cartridge databases key games on: over the PRG and CHR data only, the
// header and the trainer left out.
#pragma once

#include "header/nes_class.h"

#include <cstddef>
#include <string>
#include <vector>

namespace zeziver {

class checked_file;

struct rom_checksums {
    std::string crc32; // 8 upper-case hex digits
    std::string sha1;  // 40 lower-case hex digits, as sha1sum writes them

    bool operator==(const rom_checksums&) const = default;
};

rom_checksums checksums_of(const unsigned char* data, std::size_t size);

// Reads the trainer (when the header has one) and the PRG and CHR data from a file positioned
// just after its header, and returns the checksums of the data. buffer is reused from file to
// file. Throws io_error ("Read beyond end of file" for a file shorter than its header says).
rom_checksums read_data_checksums(checked_file& file, const NES_class& header,
                                  std::vector<unsigned char>& buffer);

// The same for the file at path, whose header was read as header.
rom_checksums file_checksums(const std::string& path, const NES_class& header);

} // namespace zeziver
